#pragma once
// Switches its object (a hint, a caption) off a whole number of seconds after it starts.
#include "platform/core/component.h"
#include "platform/scene/describe.h"

namespace fd::game {

class textOff : public Component {
  public:
    int OffTime = 0;

    static void describe(Describe<textOff>& d);
    void start() override;
    void TextOffNow();
};

}  // namespace fd::game
