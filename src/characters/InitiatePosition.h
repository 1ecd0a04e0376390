#pragma once
// Puts a character on this object's spot when it starts and, if asked, sends it walking.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class InitiatePosition : public Component {
  public:
    bool Initiate = false;
    Ref<Object> Player;
    bool Navigation = false;
    Ref<Object> Destination;

    static void describe(Describe<InitiatePosition>& d);
    void start() override;
};

}  // namespace fd::game
