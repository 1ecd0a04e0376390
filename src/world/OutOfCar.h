#pragma once
// The volume where a drive ends: when the car (or the father, tagged "Player") arrives it
// starts the next step, takes the father out of the car and removes itself.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class OutOfCar : public Component {
  public:
    Ref<GameManager> GM;
    Ref<Object> Next;

    static void describe(Describe<OutOfCar>& d);

    void start() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace fd::game
