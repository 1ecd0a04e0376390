#pragma once
// The family car: boarding swaps the on-foot view and controls for the driving ones behind a
// screen fade, wakes the car's physics and controller, hides the family on foot and lights the
// level's checkpoint; getting out parks the car and puts the father back on his feet.
#include <vector>

#include "common/car_drag.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class PlayerCar : public Component {
  public:
    Ref<Object> SitPlayer;
    Ref<Object> OutPosition;
    Ref<GameManager> GM;
    // A checkpoint handed over by the route, lit when the father next gets in.
    Ref<Object> temp;
    std::vector<Ref<Object>> Checkpoints;

    // Drag while driving and once parked.
    static constexpr float kDrivingDrag = kRollingDrag;
    static constexpr float kParkedDrag = 5.0f;

    static void describe(Describe<PlayerCar>& d);

    void start() override;

    void EnterInCar();
    Routine EnteringInCar();
    void OutOfCar();

  private:
    void unmarkBoardingSpots();
    void wakeCar();
    void parkCar();
    void hideFamilyOnFoot(GameManager& gm);
};

}  // namespace fd::game
