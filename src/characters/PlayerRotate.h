#pragma once
// On the turn slider (a scroll bar resting at 0.5): turns the father left or right at a fixed
// rate while the slider is off centre, however far it is pushed.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class PlayerRotate : public Component {
  public:
    Ref<Object> CurrentPlayer;

    static constexpr float kTurnRate = 50.0f;  // degrees per second

    static void describe(Describe<PlayerRotate>& d);
    void update() override;

    // Puts the slider back in the centre, which stops the turning.
    void abc();
};

}  // namespace fd::game
