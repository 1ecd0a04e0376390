#pragma once
// Shows its object for some seconds after it starts, then switches it off.
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class OnForSec : public Component {
  public:
    float timegiven = 0.0f;

    static void describe(Describe<OnForSec>& d);
    void start() override;

  private:
    Routine SwitchOffLater();
};

}  // namespace fd::game
