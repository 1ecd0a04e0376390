/*
 * Keeps an on/off value and the active state of a mark object in step. Clicks and code both go
 * through setIsOn.
 */
#include "platform/ui/toggle.h"

#include "platform/core/object.h"

namespace fd {

void Toggle::describe(Describe<Toggle>& d) {
    describeSelectable(d);
    d.field("isOn", &Toggle::isOn_);
    d.field("graphic", &Toggle::graphic_);
    d.field("onValueChanged", &Toggle::onValueChanged_);
}

void Toggle::onLoad() {
    // Matches the mark to the loaded value without notifying anyone.
    showGraphic();
}

void Toggle::pointerClick(const PointerEvent&) {
    setIsOn(!isOn_);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // Done before the callbacks, so they find the mark up to date.
    showGraphic();
    invokeAll(onValueChanged_);
    listeners_.send(on);
}

void Toggle::showGraphic() {
    if (Object* mark = graphic_.get()) mark->setActive(isOn_);
}

}  // namespace fd
