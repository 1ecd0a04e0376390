/*
 * Runs operations bound to components, one or a whole list. A binding without a live target or a
 * resolved call is logged and skipped, so the rest of its list still runs.
 */
#include "platform/scene/binding.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene/describe.h"

namespace fd {

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a number";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::String:
            return "a string";
        case ArgKind::Object:
            return "an object reference";
        case ArgKind::Material:
            return "a material name";
    }
    // Reached only by a value outside the cases above.
    return "an argument";
}

void Binding::invoke() const {
    Component* c = target.get();
    // Comes first because the later steps take the label and world from the component. Null covers
    // both a target never set and one destroyed since, which the log tells apart.
    if (!c) {
        log::error("cannot call '{}': its target component {}", operation,
                   target.destroyed() ? "was destroyed" : "is not set");
        return;
    }
    if (!call) {
        log::error("cannot call '{}' on {}: the binding was never resolved", operation, c->label());
        return;
    }
    c->world().guarded(*c, operation.c_str(), [&] { call(*c, argument); });
}

void invokeAll(const Bindings& bindings) {
    // A called operation may change the list it came from (a button clearing its listeners).
    Bindings calls = bindings;
    for (const Binding& b : calls)
        b.invoke();
}

}  // namespace fd
