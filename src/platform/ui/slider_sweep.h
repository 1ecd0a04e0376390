#pragma once
// Runs the slider on its object from its minimum to its maximum and back, again and again,
// over `period` seconds of scaled time for the way there and back: a gauge that a player
// stops by pressing something else at the right moment.
#include "platform/core/component.h"
#include "platform/scene/describe.h"

namespace fd {

class SliderSweep : public Component {
  public:
    float period = 2.0f;

    static void describe(Describe<SliderSweep>& d);
    void onEnable() override;
    void update() override;

  private:
    float elapsed_ = 0.0f;
};

}  // namespace fd
