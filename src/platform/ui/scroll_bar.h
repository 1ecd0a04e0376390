#pragma once
// A bar with a handle: value 0..1 is the handle's place along the bar, size 0..1 the handle's
// share of the bar. Dragging the handle moves the value; every change calls onValueChanged: its
// scene bindings, then its run-time listeners with the new value (bound operations read the
// value from the widget).
#include <functional>

#include "platform/scene/binding.h"
#include "platform/ui/listeners.h"
#include "platform/ui/pointer_handler.h"

namespace fd {

enum class BarDirection { LeftToRight, BottomToTop };

// The value 0..1 a pointer at `position` gives along a bar with a handle of `handleShare`.
float barValueAt(const Rect& bar, BarDirection direction, float handleShare, vec2 position);

class ScrollBar : public Selectable {
  public:
    static void describe(Describe<ScrollBar>& d);
    void onLoad() override;
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;

    float value() const { return value_; }
    // Clamped to 0..1; sends onValueChanged when the value changes.
    void setValue(float value);
    // Clamped to 0..1, sending nothing: the bar shows a value it did not choose.
    void setValueWithoutNotify(float value) { value_ = clamp01(value); }
    float size() const { return size_; }
    void setSize(float size) { size_ = clamp01(size); }
    BarDirection direction() const { return direction_; }

    ListenerId addListener(std::function<void(float)> fn) { return listeners_.add(std::move(fn)); }
    bool removeListener(ListenerId id) { return listeners_.remove(id); }

  private:
    float value_ = 0.0f;
    float size_ = 0.2f;
    BarDirection direction_ = BarDirection::LeftToRight;
    Bindings onValueChanged_;
    Listeners<float> listeners_;
};

}  // namespace fd
