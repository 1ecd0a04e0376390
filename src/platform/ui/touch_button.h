#pragma once
// An on-screen input button ("Jump", "Sprint", ...): held while a finger is down on it.
#include <string>

#include "platform/ui/pointer_handler.h"

namespace fd {

class TouchButton : public PointerHandler {
  public:
    static void describe(Describe<TouchButton>& d);
    void onDisable() override;
    void pointerDown(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;

    bool held() const { return fingers_ > 0; }

  private:
    void setHeld(bool held);
    std::string button_ = "Jump";
    int fingers_ = 0;
};

}  // namespace fd
