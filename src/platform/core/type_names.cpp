/*
 * Maps C++ types to registered names under one mutex; registering a type again replaces its name.
 */
#include "platform/core/type_names.h"

#include <map>
#include <mutex>

namespace fd {
namespace {
std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::map<std::type_index, std::string>& names() {
    // Built on first use, so registration works during static initialization too.
    static std::map<std::type_index, std::string> n;
    return n;
}
}  // namespace

void setRegisteredTypeName(std::type_index type, std::string name) {
    std::lock_guard g(lock());
    names()[type] = std::move(name);
}

const std::string* registeredTypeName(std::type_index type) {
    std::lock_guard g(lock());
    auto it = names().find(type);
    // Map nodes stay put, so later insertions leave this pointer valid.
    return it == names().end() ? nullptr : &it->second;
}

}  // namespace fd
