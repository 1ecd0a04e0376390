/*
 * Resolves control names to enum values and passes them to the typed setters.
 */
#include "platform/input/input_source.h"

namespace fd {

// Latched presses survive this, so a tap made just before still counts in the next sample.
void InputSource::releaseAll() {
    axes_.fill(0.0f);
    buttons_.releaseAll();
    keys_.releaseAll();
}

bool InputSource::setAxis(std::string_view name, float value) {
    auto axis = axisNamed(name);
    if (axis) setAxis(*axis, value);
    return axis.has_value();
}

bool InputSource::setButton(std::string_view name, bool down) {
    auto button = buttonNamed(name);
    if (button) setButton(*button, down);
    return button.has_value();
}

InputSource::Sample InputSource::sample() {
    return {axes_, buttons_.sample(), keys_.sample()};
}

}  // namespace fd
