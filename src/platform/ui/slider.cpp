/*
 * Picks a value between two bounds from the pointer's place along the widget. Pointer events go
 * through barValueAt and then setValue, which stores the value before it notifies, so bindings
 * that read the widget see the new one.
 */
#include "platform/ui/slider.h"

#include <algorithm>

namespace fd {

void Slider::describe(Describe<Slider>& d) {
    describeSelectable(d);
    d.field("value", &Slider::value_);
    d.field("min", &Slider::min_);
    d.field("max", &Slider::max_);
    d.field(
        "direction", &Slider::direction_,
        {{"leftToRight", BarDirection::LeftToRight}, {"bottomToTop", BarDirection::BottomToTop}});
    d.field("onValueChanged", &Slider::onValueChanged_);
}

void Slider::onLoad() {
    // min_ may lie above max_ for a slider that runs backwards, but std::clamp needs its bounds in
    // order.
    value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
}

void Slider::pointerDown(const PointerEvent& e) {
    // The handle share of 0 makes the whole length travel: with min 10 and max 20, a quarter of
    // the way along gives 12.5.
    setValue(min_ + (max_ - min_) * barValueAt(e.rect, direction_, 0.0f, e.position));
}

void Slider::pointerDrag(const PointerEvent& e) {
    pointerDown(e);
}

float Slider::normalizedValue() const {
    return max_ == min_ ? 0.0f : clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setValue(float value) {
    value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (value == value_) return;
    value_ = value;
    invokeAll(onValueChanged_);
    listeners_.send(value);
}

}  // namespace fd
