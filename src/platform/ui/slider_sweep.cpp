/*
 * Drives the Slider on the same object back and forth as time passes, going through setValue so
 * that its listeners hear each change.
 */
#include "platform/ui/slider_sweep.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/slider.h"

namespace fd {

void SliderSweep::describe(Describe<SliderSweep>& d) {
    d.field("period", &SliderSweep::period);
}

// Every showing starts from the bottom of the gauge.
void SliderSweep::onEnable() {
    elapsed_ = 0.0f;
}

void SliderSweep::update() {
    auto* slider = object().getComponent<Slider>();
    if (!slider || period <= 0.0f) return;
    // fmod carries the overshoot into the next round, which keeps the pace even.
    elapsed_ = std::fmod(elapsed_ + world().time().delta(), period);
    float half = period * 0.5f;
    // With a period of 2, elapsed times 0.5 and 1.5 both give 0.5, once going up and once coming
    // down.
    float t = elapsed_ < half ? elapsed_ / half : 2.0f - elapsed_ / half;
    slider->setValue(slider->minValue() + (slider->maxValue() - slider->minValue()) * t);
}

}  // namespace fd
