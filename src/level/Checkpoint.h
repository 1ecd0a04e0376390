#pragma once
// One point of a route: reaching it removes it, reveals the next point (or arms the car to
// reveal it at the next boarding) and switches two lists of objects.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class Checkpoint : public Component {
  public:
    Ref<Object> nextCheckpoint;
    bool NoPoint = false;
    Ref<GameManager> GM;
    std::vector<Ref<Object>> EnableObjects;
    std::vector<Ref<Object>> DisableObject;

    static void describe(Describe<Checkpoint>& d);

    void start() override;
    void onTriggerEnter(Collider& other) override;

    void Enable();
    void Disable();

  private:
    void handNextToCar();
};

}  // namespace fd::game
