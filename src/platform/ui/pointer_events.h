#pragma once
// Scene bindings called when the pointer goes down on the widget and when it is lifted again
// (hold buttons: pressed while held).
#include "platform/scene/binding.h"
#include "platform/ui/pointer_handler.h"

namespace fd {

class PointerEvents : public PointerHandler {
  public:
    static void describe(Describe<PointerEvents>& d);
    void pointerDown(const PointerEvent&) override;
    void pointerUp(const PointerEvent&) override;

  private:
    Bindings onPointerDown_;
    Bindings onPointerUp_;
};

}  // namespace fd
