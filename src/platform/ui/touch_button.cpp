/*
 * Holds an input button down while fingers are on the widget, counting them so that only the last
 * one to lift lets go.
 */
#include "platform/ui/touch_button.h"

#include "platform/ui/input_feed.h"

namespace fd {

void TouchButton::describe(Describe<TouchButton>& d) {
    d.field("button", &TouchButton::button_);
}

void TouchButton::onLoad() {
    source_ = inputSourceFor(*this);
    auto button = buttonFor(*this, button_);
    if (!source_ || !button) return;
    // hold_ stays empty if the source or the button isn't found; presses are then counted but send
    // nothing. The captured raw pointer relies on source_ keeping the object alive.
    hold_ = [source = source_.get(), b = *button](bool down) { source->setButton(b, down); };
}

void TouchButton::onDisable() {
    fingers_ = 0;
    if (hold_) hold_(false);
}

void TouchButton::pointerDown(const PointerEvent&) {
    ++fingers_;
    if (hold_) hold_(true);
}

void TouchButton::pointerUp(const PointerEvent&) {
    // onDisable may have reset the count while a finger was still down.
    if (fingers_ == 0) return;
    if (--fingers_ == 0 && hold_) hold_(false);
}

}  // namespace fd
