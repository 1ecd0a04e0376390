#pragma once
// The on-screen stick: a drag that starts inside its area sets the input axes (by default
// "Horizontal" and "Vertical") from the finger's offset from the area's centre, up to `range`
// reference pixels for a full deflection; lifting the finger centres them again. The knob
// object, when set, follows the finger.
#include <string>

#include "platform/core/ref.h"
#include "platform/ui/pointer_handler.h"

namespace fd {

class Joystick : public PointerHandler {
  public:
    static void describe(Describe<Joystick>& d);
    void onDisable() override;
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;

    // The current deflection, each axis -1..1, y up.
    vec2 axes() const { return axes_; }

  private:
    void moveTo(const PointerEvent& e);
    void setAxes(vec2 axes);
    float range_ = 0.0f;  // 0: half the area's smaller side
    Ref<Object> knob_;
    std::string horizontalAxis_ = "Horizontal";
    std::string verticalAxis_ = "Vertical";
    vec2 axes_{0.0f};
    int pointer_ = -1;  // the finger steering it, -1 when none
};

}  // namespace fd
