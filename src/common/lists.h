#pragma once
// Switching configured objects on and off: single objects and the enable and disable lists that
// level steps carry. Unset or destroyed entries are skipped.
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace fd::game {

// Activates or deactivates `object` when it is set.
void setActive(const Ref<Object>& object, bool active);

// Activates or deactivates every set entry of `list`, in order.
void setActiveAll(const std::vector<Ref<Object>>& list, bool active);
inline void applyEnables(const std::vector<Ref<Object>>& list) {
    setActiveAll(list, true);
}
inline void applyDisables(const std::vector<Ref<Object>>& list) {
    setActiveAll(list, false);
}

// The enable list, then the disable list, always in this order: an object in both ends
// deactivated.
inline void applyLists(const std::vector<Ref<Object>>& enable,
                       const std::vector<Ref<Object>>& disable) {
    applyEnables(enable);
    applyDisables(disable);
}

}  // namespace fd::game
