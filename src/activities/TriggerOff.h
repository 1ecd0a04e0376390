#pragma once
// A removable trigger: a volume that is gone once the father has touched it, taking with it
// whatever marks or blocks that place (its children).
#include "platform/core/component.h"
#include "platform/scene/describe.h"

namespace fd::game {

class TriggerOff : public Component {
  public:
    static void describe(Describe<TriggerOff>& d);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace fd::game
