#pragma once
// A placeholder the menu scenes carry; it has no behaviour.
#include "platform/core/component.h"
#include "platform/scene/describe.h"

namespace fd::game {

class SliderMove : public Component {
  public:
    static void describe(Describe<SliderMove>&) {}
};

}  // namespace fd::game
