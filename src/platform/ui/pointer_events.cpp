/*
 * Runs scene bindings on press and release; a cancelled press runs the release bindings too,
 * through the default pointerCancel.
 */
#include "platform/ui/pointer_events.h"

namespace fd {

void PointerEvents::describe(Describe<PointerEvents>& d) {
    d.field("onPointerDown", &PointerEvents::onPointerDown_);
    d.field("onPointerUp", &PointerEvents::onPointerUp_);
}

void PointerEvents::pointerDown(const PointerEvent&) {
    invokeAll(onPointerDown_);
}

void PointerEvents::pointerUp(const PointerEvent&) {
    invokeAll(onPointerUp_);
}

}  // namespace fd
