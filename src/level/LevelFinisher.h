#pragma once
// The finish volume: the player's body (the father, or the car while driven) entering it wins
// the level after `WinDelay` seconds, braking the car first when the finish is reached by car.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class LevelFinisher : public Component {
  public:
    float WinDelay = 0.0f;
    Ref<GameManager> GM;
    bool CarFinish = false;

    // Drag that brakes the car on the finish line.
    static constexpr float kBrakeDrag = 6.0f;

    static void describe(Describe<LevelFinisher>& d);

    void start() override;
    void onTriggerEnter(Collider& other) override;

    Routine WinLevel();

  private:
    void brake(GameManager& gm, Object& car);

    // A level is won once: a body that leaves and comes back during the delay, or a second
    // collider of the same car, must not start a second success sequence.
    bool reached_ = false;
};

}  // namespace fd::game
