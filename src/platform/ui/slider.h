#pragma once
// A value between min and max picked by dragging along the widget; every change calls
// onValueChanged: its scene bindings, then its run-time listeners with the new value
// (bound operations read the value from the widget).
#include <functional>

#include "platform/scene/binding.h"
#include "platform/ui/listeners.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/scroll_bar.h"

namespace fd {

class Slider : public Selectable {
  public:
    static void describe(Describe<Slider>& d);
    void onLoad() override;
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;

    float value() const { return value_; }
    // Clamped to min..max; sends onValueChanged when the value changes.
    void setValue(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Where the value lies between min and max, 0..1.
    float normalizedValue() const;
    BarDirection direction() const { return direction_; }

    ListenerId addListener(std::function<void(float)> fn) { return listeners_.add(std::move(fn)); }
    bool removeListener(ListenerId id) { return listeners_.remove(id); }

  private:
    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    BarDirection direction_ = BarDirection::LeftToRight;
    Bindings onValueChanged_;
    Listeners<float> listeners_;
};

}  // namespace fd
