#pragma once
// An on/off switch. A click flips it; every change of the value, by click or by code, calls
// onValueChanged: its scene bindings, then its run-time listeners with the new value
// (bound operations read the value from the widget). Its `graphic` (the check mark) is shown while
// it is on.
#include <functional>

#include "platform/core/ref.h"
#include "platform/scene/binding.h"
#include "platform/ui/listeners.h"
#include "platform/ui/pointer_handler.h"

namespace fd {

class Toggle : public Selectable {
  public:
    static void describe(Describe<Toggle>& d);
    void onLoad() override;
    void pointerClick(const PointerEvent&) override;

    bool isOn() const { return isOn_; }
    // Sends onValueChanged when the value changes.
    void setIsOn(bool on);

    ListenerId addListener(std::function<void(bool)> fn) { return listeners_.add(std::move(fn)); }
    bool removeListener(ListenerId id) { return listeners_.remove(id); }

  private:
    void showGraphic();
    bool isOn_ = true;
    Ref<Object> graphic_;
    Bindings onValueChanged_;
    Listeners<bool> listeners_;
};

}  // namespace fd
