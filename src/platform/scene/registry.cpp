/*
 * Keeps the component classes in two maps, from name to description and from C++ type to name, and
 * answers lookups by either. Scene loading finds classes by name; the configuration check goes
 * from a live component's type to its declared checks.
 */
#include "platform/scene/registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/type_names.h"

namespace fd {

const ComponentType::Field* ComponentType::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const ComponentType::Operation* ComponentType::op(std::string_view n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::insert(ComponentType t) {
    // Registration functions may run once per engine; only a second class under a name is a fault.
    if (auto it = byName_.find(t.name); it != byName_.end()) {
        if (it->second.type != t.type)
            log::error("two component classes are registered as '{}'; the first one is kept",
                       t.name);
        return;
    }
    setRegisteredTypeName(t.type, t.name);
    // A class registered under two names stays reachable by both, but a lookup by type gives the
    // later one.
    byType_[t.type] = t.name;
    std::string name = t.name;
    byName_.emplace(std::move(name), std::move(t));
}

// The pointer stays valid through later registrations: std::map does not move its entries, and
// insert does not replace one.
const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : find(it->second);
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> all;
    for (auto& [name, type] : byName_)
        all.push_back(name);
    return all;
}

// Components of unregistered classes and those without declared checks are skipped; calling an
// empty std::function would throw.
void ComponentRegistry::checkConfiguration(const std::vector<Object*>& objects,
                                           ConfigReport& report) const {
    for (const Object* object : objects)
        for (const auto& c : object->components())
            if (const ComponentType* type = find(std::type_index(typeid(*c))); type && type->check)
                type->check(*c, report);
}

std::string displayTypeName(std::type_index type) {
    if (const std::string* registered = registeredTypeName(type)) return *registered;
    int status = 0;
    // The demangler allocates the text with malloc, so it is copied and then freed; on failure the
    // raw type name is used.
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : type.name();
    std::free(plain);
    if (name.starts_with("fd::")) name.erase(0, 4);
    return name;
}

}  // namespace fd
