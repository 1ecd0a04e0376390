#pragma once
// What the on-screen controls share: each feeds the input service through a source of its own.
#include <memory>
#include <optional>
#include <string>

#include "platform/input/input_source.h"

namespace fd {

class Component;

// A new source for `control`; nullptr, logged, when the world has no input service.
std::shared_ptr<InputSource> inputSourceFor(const Component& control);
// The named axis or button; nothing, logged with the control, for a name the input lacks.
std::optional<Axis> axisFor(const Component& control, const std::string& name);
std::optional<InputButton> buttonFor(const Component& control, const std::string& name);

}  // namespace fd
