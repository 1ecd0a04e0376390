#pragma once
// Small helpers shared by the game's components: switching lists of objects and reading
// configured lists by a run-time index without ever reading past them.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace fd::game {

// Logs a configuration error of `owner`: the step that needed the value is then skipped.
void configError(const Component& owner, const std::string& message);

// Activates or deactivates every set entry of `list`, in order; unset or destroyed entries
// are skipped.
void setActiveAll(const std::vector<Ref<Object>>& list, bool active);
inline void applyEnables(const std::vector<Ref<Object>>& list) {
    setActiveAll(list, true);
}
inline void applyDisables(const std::vector<Ref<Object>>& list) {
    setActiveAll(list, false);
}

// Activates or deactivates `object` when it is set.
void setActive(const Ref<Object>& object, bool active);

// The target of `ref`, or nullptr (with a logged configuration error naming the field) when it
// is not set or gone.
template <class T>
T* required(const Ref<T>& ref, const char* field, const Component& owner) {
    if (T* target = ref.get()) return target;
    configError(owner, std::string(field) + (ref.destroyed() ? " is gone" : " is not set"));
    return nullptr;
}

// Entry `index` of the configured list `field` of `owner`, or nullptr (with a logged
// configuration error naming the field) when the list has no such entry.
template <class List>
auto at(List& list, int index, const char* field, const Component& owner) -> decltype(&list[0]) {
    if (index >= 0 && static_cast<size_t>(index) < list.size()) return &list[index];
    configError(owner, std::string(field) + " has no entry " + std::to_string(index) +
                           " (it holds " + std::to_string(list.size()) + ")");
    return nullptr;
}

// The object entry `index` of `field`, or nullptr when the entry is missing, unset or gone.
Object* objectAt(const std::vector<Ref<Object>>& list, int index, const char* field,
                 const Component& owner);

}  // namespace fd::game
