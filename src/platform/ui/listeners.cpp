/*
 * Invokes bindings in order, handing the event's value to those without an argument; an argument
 * set in the scene wins.
 */
#include "platform/ui/listeners.h"

namespace fd {

void invokeWithValue(const Bindings& bindings, const Arg& value) {
    for (const Binding& binding : bindings) {
        if (!std::holds_alternative<std::monostate>(binding.argument)) {
            binding.invoke();
            continue;
        }
        Binding withValue = binding;
        withValue.argument = value;
        withValue.invoke();
    }
}

}  // namespace fd
