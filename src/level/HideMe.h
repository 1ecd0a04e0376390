#pragma once
// A volume that takes family members walked by script ("OtherPlayers") out of the scene when
// they walk into it, and switches two lists of objects.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class HideMe : public Component {
  public:
    std::vector<Ref<Object>> EnableObjects;
    std::vector<Ref<Object>> DisableObject;

    static void describe(Describe<HideMe>& d);

    void onTriggerEnter(Collider& other) override;

    void Enable();
    void Disable();
};

}  // namespace fd::game
