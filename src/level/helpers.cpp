/*
 * Implements the list and reference helpers so that a missing object or index is skipped or logged
 * instead of being dereferenced.
 */
#include "level/helpers.h"

#include "platform/core/log.h"

namespace fd::game {

void configError(const Component& owner, const std::string& message) {
    log::error("configuration error in {}: {}", owner.describe(), message);
}

void setActiveAll(const std::vector<Ref<Object>>& list, bool active) {
    for (const Ref<Object>& entry : list)
        setActive(entry, active);
}

void setActive(const Ref<Object>& object, bool active) {
    if (Object* o = object.get()) o->setActive(active);
}

Object* objectAt(const std::vector<Ref<Object>>& list, int index, const char* field,
                 const Component& owner) {
    const Ref<Object>* entry = at(list, index, field, owner);
    // A missing index is logged by at; an entry that is unset or gone gives nullptr silently.
    return entry ? entry->get() : nullptr;
}

}  // namespace fd::game
