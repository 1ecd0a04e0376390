#pragma once
// Reading scene configuration that may not fit: a reference left unset, a list shorter than the
// index. Each miss is one logged line naming the component's object and the field, and the step
// that needed the value is skipped; nothing reads past a list.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace fd::game {

// Logs a configuration error of `owner`: the step that needed the value is then skipped.
void configError(const Component& owner, const std::string& message);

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
