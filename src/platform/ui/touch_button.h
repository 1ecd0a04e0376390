#pragma once
// An on-screen input button ("Jump", "Sprint", ...): held while a finger is down on it.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/pointer_handler.h"

namespace fd {

class InputSource;

class TouchButton : public PointerHandler {
  public:
    static void describe(Describe<TouchButton>& d);
    void onLoad() override;
    void onDisable() override;
    void pointerDown(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;

    bool held() const { return fingers_ > 0; }

  private:
    std::string button_ = "Jump";
    std::shared_ptr<InputSource> source_;
    std::function<void(bool)> hold_;  // holds or lets go of the named input button
    int fingers_ = 0;
};

}  // namespace fd
