#pragma once
// The pick-up stop: the car that drives in is braked to a halt, and behind a screen fade the
// children get in. Then the drive goes on to the level's next step.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class PickKids : public Component {
  public:
    Ref<Object> Next;
    Ref<GameManager> GM;
    Ref<Object> addedText;

    // How long the car stands at the stop before the fade.
    static constexpr double kHaltSeconds = 2.0;

    static void describe(Describe<PickKids>& d);
    void start() override;
    void onTriggerEnter(Collider& other) override;

    Routine PickingKids();

  private:
    void holdCar(GameManager& gm, bool held);
};

}  // namespace fd::game
