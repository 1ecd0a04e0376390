#pragma once
// The breakfast tray on the counter: the father walking up takes it in both hands at once, the
// tray on the counter goes, and the next step shows.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class ServeBreakfast : public Component {
  public:
    Ref<Object> Player;
    Ref<Object> EnableTray;
    Ref<Object> DisbaleTray;
    Ref<Object> ItemOff;
    Ref<Object> Next;

    static void describe(Describe<ServeBreakfast>& d);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace fd::game
