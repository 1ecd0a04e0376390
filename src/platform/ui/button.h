#pragma once
// A push button: on click it calls its scene bindings, then its run-time listeners.
#include <functional>

#include "platform/scene/binding.h"
#include "platform/ui/listeners.h"
#include "platform/ui/pointer_handler.h"

namespace fd {

class Button : public Selectable {
  public:
    static void describe(Describe<Button>& d);
    void pointerClick(const PointerEvent&) override;
    bool usesDrag() const override { return false; }

    // Sends the click now, whatever the interactable flag (presses come through the Ui
    // service, which honours it).
    void click();

    // Run-time listeners; the scene's bindings are never touched by these.
    ListenerId addListener(std::function<void()> fn) { return listeners_.add(std::move(fn)); }
    bool removeListener(ListenerId id) { return listeners_.remove(id); }
    void removeAllListeners() { listeners_.clear(); }

    const Bindings& onClick() const { return onClick_; }

    // Enter, Space or a pad's A press the shown default button when none has the focus;
    // Escape or a pad's B press the shown cancel button.
    bool isDefault() const { return isDefault_; }
    bool isCancel() const { return isCancel_; }

  private:
    bool isDefault_ = false;
    bool isCancel_ = false;
    Bindings onClick_;
    Listeners<> listeners_;
};

}  // namespace fd
