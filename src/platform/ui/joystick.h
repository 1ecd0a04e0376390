#pragma once
// The on-screen stick: a drag that starts inside its area sets the input axes (by default
// "Horizontal" and "Vertical") from the finger's offset from the area's centre, up to `range`
// reference pixels for a full deflection; lifting the finger centres them again. The knob (a
// child anchored at the area's centre), when set, follows the finger.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/ref.h"
#include "platform/ui/pointer_handler.h"

namespace fd {

class InputSource;
enum class Axis : uint8_t;

class Joystick : public PointerHandler {
  public:
    static void describe(Describe<Joystick>& d);
    void onLoad() override;
    void onDisable() override;
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    bool standsInForArrowKeys() const override { return true; }

    // The current deflection, each axis -1..1, y up.
    vec2 axes() const { return axes_; }

  private:
    void moveTo(const PointerEvent& e);
    void centre();
    void setAxes(vec2 axes);
    void placeKnob(vec2 offset);  // reference pixels from the area's centre
    float range_ = 0.0f;          // 0: half the area's smaller side
    Ref<Object> knob_;
    std::string horizontalAxis_ = "Horizontal";
    std::string verticalAxis_ = "Vertical";
    std::shared_ptr<InputSource> source_;
    std::optional<Axis> horizontal_;
    std::optional<Axis> vertical_;
    vec2 axes_{0.0f};
    int pointer_ = -1;  // the finger steering it, -1 when none
};

}  // namespace fd
