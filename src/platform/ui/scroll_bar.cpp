/*
 * Turns pointer positions into a value along a bar and reports changes. A press and a drag take
 * the same path: barValueAt maps the position within the event's rect, then setValue clamps,
 * stores and notifies.
 */
#include "platform/ui/scroll_bar.h"

namespace fd {

float barValueAt(const Rect& bar, BarDirection direction, float handleShare, vec2 position) {
    bool across = direction == BarDirection::LeftToRight;
    float length = across ? bar.size().x : bar.size().y;
    // Bottom to top runs against the screen's y.
    float along = across ? position.x - bar.min.x : bar.max.y - position.y;
    // A 200 pixel bar with a share of 0.2 has a 40 pixel handle and 160 of travel; a pointer 100
    // along gives (100 - 20) / 160 = 0.5, which centres the handle on it.
    float handle = length * clamp01(handleShare);
    float travel = length - handle;
    // A handle that fills the bar has nowhere to go, and the division below would be by zero.
    if (travel <= 0.0f) return 0.0f;
    return clamp01((along - handle * 0.5f) / travel);
}

void ScrollBar::describe(Describe<ScrollBar>& d) {
    describeSelectable(d);
    d.field("value", &ScrollBar::value_);
    d.field("size", &ScrollBar::size_);
    d.field(
        "direction", &ScrollBar::direction_,
        {{"leftToRight", BarDirection::LeftToRight}, {"bottomToTop", BarDirection::BottomToTop}});
    d.field("onValueChanged", &ScrollBar::onValueChanged_);
}

void ScrollBar::onLoad() {
    value_ = clamp01(value_);
    size_ = clamp01(size_);
}

void ScrollBar::pointerDown(const PointerEvent& e) {
    setValue(barValueAt(e.rect, direction_, size_, e.position));
}

void ScrollBar::pointerDrag(const PointerEvent& e) {
    pointerDown(e);
}

void ScrollBar::setValue(float value) {
    value = clamp01(value);
    // Compared after clamping, so dragging on past an end sends nothing more.
    if (value == value_) return;
    value_ = value;
    invokeAll(onValueChanged_);
    listeners_.send(value);
}

}  // namespace fd
