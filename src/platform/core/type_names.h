#pragma once
// The names scene files use for component classes, filled in by the component registry, so
// that log lines can say "GameManager on 'Hub'".
#include <string>
#include <typeindex>

namespace fd {

void setRegisteredTypeName(std::type_index type, std::string name);
const std::string* registeredTypeName(std::type_index type);  // nullptr if unregistered

}  // namespace fd
