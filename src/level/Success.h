#pragma once
// The success camera: when first shown it places itself beside the level's end target (or
// well off and above the car, for levels that end by car) and then orbits the target, always
// facing it.
// Indoors it comes in before a wall that its circle passes behind. It looks at the middle of a
// target standing on the ground (the father, the car) rather than at its feet, and at a view
// point as it is, and keeps it in the right part of the picture: the success panel
// covers the middle and the rectangle banner the top left, and the father a view circles must
// not stand under them.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class Success : public Component {
  public:
    Ref<GameManager> GM;
    Ref<Object> Target;
    std::vector<Ref<Object>> target;
    Ref<Object> CarTarget;

    // Far enough off that the whole car, from whichever side the circle sees it, fits between
    // the panel and the right edge of the picture.
    static constexpr vec3 kCarOffset{-15.0f, 5.0f, 2.5f};
    static constexpr vec3 kTargetOffset{3.0f, 1.0f, 0.0f};
    static constexpr float kOrbitDegreesPerSecond = 20.0f;
    // How far above its origin on the ground a target with a body is looked at: its middle.
    static constexpr float kMiddleHeight = 0.9f;
    // Where the target stands across the picture, from -1 (the left edge) to 1: right of the
    // success panel.
    static constexpr float kTargetAcross = 0.72f;

    static void describe(Describe<Success>& d);

    void start() override;
    void update() override;

  private:
    void placeClearOfWalls(Object& framed);
    vec3 aimAt(Object& framed) const;
    void faceBesideThePanel(vec3 aim);

    // Where the circle puts the camera when no wall is in the way.
    vec3 orbit_{0.0f};
};

}  // namespace fd::game
