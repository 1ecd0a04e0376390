#pragma once
// A widget event bound in the scene to one operation of a component, with an optional
// argument: {"target": {"object": "#gm", "component": "GameManager"}, "op": "StartOk"}.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/assets.h"

namespace fd {

class Component;

using Arg = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>,
                         std::shared_ptr<Material>>;

struct Binding {
    Ref<Component> target;
    std::string operation;
    Arg argument;
    std::function<void(Component&, const Arg&)> call;
    // Calls the operation; a destroyed target is logged, never a crash.
    void invoke() const;
};

using Bindings = std::vector<Binding>;
void invokeAll(const Bindings& bindings);

}  // namespace fd
