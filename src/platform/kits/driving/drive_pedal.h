#pragma once
// One on-screen control of the driving controls: steer left or right, throttle, brake or
// reverse, held while a finger is on it.
#include <algorithm>

#include "platform/ui/pointer_handler.h"

namespace fd {

class DrivePedal : public PointerHandler {
  public:
    enum class Control { SteerLeft, SteerRight, Throttle, Brake, Reverse };
    static void describe(Describe<DrivePedal>& d);
    void onDisable() override { release(); }
    void pointerDown(const PointerEvent&) override { ++fingers_; }
    void pointerUp(const PointerEvent&) override { fingers_ = std::max(0, fingers_ - 1); }
    bool standsInForArrowKeys() const override { return true; }

    Control control() const { return control_; }
    void setControl(Control control) { control_ = control; }
    bool held() const { return fingers_ > 0; }
    // Lets go (the controls were hidden under a finger).
    void release() { fingers_ = 0; }

  private:
    Control control_ = Control::Throttle;
    int fingers_ = 0;
};

}  // namespace fd
