/*
 * Resolves each reference just before switching it and passes over empty ones without logging.
 */
#include "common/lists.h"

namespace fd::game {

void setActive(const Ref<Object>& object, bool active) {
    if (Object* o = object.get()) o->setActive(active);
}

void setActiveAll(const std::vector<Ref<Object>>& list, bool active) {
    for (const Ref<Object>& entry : list)
        setActive(entry, active);
}

}  // namespace fd::game
