/*
 * Pointer clicks and direct calls both end in click(), which runs the scene bindings before the
 * run-time listeners.
 */
#include "platform/ui/button.h"

namespace fd {

void Button::describe(Describe<Button>& d) {
    describeSelectable(d);
    d.field("onClick", &Button::onClick_);
    d.field("isDefault", &Button::isDefault_);
    d.field("isCancel", &Button::isCancel_);
}

void Button::pointerClick(const PointerEvent&) {
    click();
}

void Button::click() {
    invokeAll(onClick_);
    listeners_.send();
}

}  // namespace fd
