/*
 * Finds the source, axes and buttons a control feeds; a failure is logged under the control's
 * label and returned empty, so callers test the result before using it.
 */
#include "platform/ui/input_feed.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace fd {

std::shared_ptr<InputSource> inputSourceFor(const Component& control) {
    if (Input* input = control.world().findService<Input>()) return input->addSource();
    log::error("{}: no input service to feed", control.label());
    return nullptr;
}

std::optional<Axis> axisFor(const Component& control, const std::string& name) {
    auto axis = axisNamed(name);
    // An unknown name costs only that axis, as the controls skip an empty one when they publish.
    if (!axis) log::error("{}: unknown input axis '{}'", control.label(), name);
    return axis;
}

std::optional<InputButton> buttonFor(const Component& control, const std::string& name) {
    auto button = buttonNamed(name);
    if (!button) log::error("{}: unknown input button '{}'", control.label(), name);
    return button;
}

}  // namespace fd
