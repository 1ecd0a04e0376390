#pragma once
// The follow camera on the main camera: orbits behind the father under drag input, turns him
// to its heading while he moves, and pulls in toward him when a wall stands between them. When
// the wall leaves too little room it rises to look down over him, and when it must still come
// very close he is not drawn. Each level starts it at its own heading.
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class RPGCamera : public Component {
  public:
    Ref<Object> target;
    float targetHeight = 1.2f;
    float targetSide = -0.15f;
    float distance = 4.0f;
    float maxDistance = 6.0f;
    float minDistance = 1.0f;
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -10.0f;
    float yMaxLimit = 70.0f;
    float zoomRate = 80.0f;
    float rotationDampening = 3.0f;
    std::vector<float> LevelRotation;

    static void describe(Describe<RPGCamera>& d);
    void onLoad() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;

    float heading() const { return x; }
    float pitch() const { return y; }
    // The last placement stopped before a wall.
    bool pulledIn() const { return hit.has_value(); }

  private:
    void takeLevelHeading();
    void followInput();
    void turnTargetWhenMoving(Object& followed);
    void placeClearOfWalls(Object& followed);
    float neededRise(Object& followed);
    float placeAt(Object& followed, float pitch);
    void hideWhenTooClose(Object& followed);
    void showTarget();

    float x = 0.0f;
    float y = 0.0f;
    Ref<GameManager> GM;
    std::optional<LineHit> hit;
    bool headingTaken_ = false;
    float rise_ = 0.0f;  // degrees of pitch added to clear a wall behind the target
    std::vector<Ref<MeshRenderer>> hidden_;  // his parts not drawn while the camera is close
};

}  // namespace fd::game
