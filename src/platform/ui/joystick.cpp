/*
 * Turns one finger's position into two input axes and a knob offset. The first finger down claims
 * the stick, and other fingers are ignored until it lifts or the stick is disabled. Press and drag
 * go through moveTo, release and disable through centre, and both paths end in setAxes and
 * placeKnob.
 */
#include "platform/ui/joystick.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/ui/input_feed.h"
#include "platform/ui/rect_transform.h"

namespace fd {

void Joystick::describe(Describe<Joystick>& d) {
    d.field("range", &Joystick::range_);
    d.field("knob", &Joystick::knob_);
    d.field("horizontalAxis", &Joystick::horizontalAxis_);
    d.field("verticalAxis", &Joystick::verticalAxis_);
}

void Joystick::onLoad() {
    source_ = inputSourceFor(*this);
    horizontal_ = axisFor(*this, horizontalAxis_);
    vertical_ = axisFor(*this, verticalAxis_);
}

// Without this, a stick disabled while held would leave its last deflection in the source.
void Joystick::onDisable() {
    pointer_ = -1;
    centre();
}

void Joystick::pointerDown(const PointerEvent& e) {
    if (pointer_ >= 0) return;  // another finger is steering
    pointer_ = e.pointer;
    moveTo(e);
}

void Joystick::pointerDrag(const PointerEvent& e) {
    if (e.pointer == pointer_) moveTo(e);
}

void Joystick::pointerUp(const PointerEvent& e) {
    if (e.pointer != pointer_) return;
    pointer_ = -1;
    centre();
}

void Joystick::moveTo(const PointerEvent& e) {
    float range =
        range_ > 0.0f ? range_ * e.scale : 0.5f * std::min(e.rect.size().x, e.rect.size().y);
    // An area with no size would otherwise divide by zero below.
    if (range <= 0.0f) return;
    vec2 offset = e.position - e.rect.center();
    float length = glm::length(offset);
    // With range 50, an offset of (60, 80) has length 100 and shrinks to (30, 40), giving axes
    // (0.6, -0.8).
    if (length > range) offset *= range / length;
    // The screen's y runs down, the stick's up.
    setAxes(vec2(offset.x, -offset.y) / range);
    placeKnob(offset / e.scale);
}

void Joystick::centre() {
    setAxes(vec2(0.0f));
    placeKnob(vec2(0.0f));
}

void Joystick::setAxes(vec2 axes) {
    axes_ = axes;
    // The deflection is stored first, so axes() works without an input service.
    if (!source_) return;
    if (horizontal_) source_->setAxis(*horizontal_, axes.x);
    if (vertical_) source_->setAxis(*vertical_, axes.y);
}

void Joystick::placeKnob(vec2 offset) {
    if (Object* knob = knob_.get())
        if (auto* rt = knob->getComponent<RectTransform>()) rt->setAnchoredPosition(offset);
}

}  // namespace fd
