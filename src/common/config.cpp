/*
 * Writes the configuration error line and resolves list entries to objects.
 */
#include "common/config.h"

#include "platform/core/log.h"

namespace fd::game {

void configError(const Component& owner, const std::string& message) {
    log::error("configuration error in {}: {}", owner.label(), message);
}

Object* objectAt(const std::vector<Ref<Object>>& list, int index, const char* field,
                 const Component& owner) {
    // at() logs an index outside the list; an entry that is unset or gone gives nullptr without a
    // log line.
    const Ref<Object>* entry = at(list, index, field, owner);
    return entry ? entry->get() : nullptr;
}

}  // namespace fd::game
