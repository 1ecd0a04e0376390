#pragma once
// A row of widgets wider than its viewport, scrolled sideways: the scroll bar's value 0..1 puts
// the row's start (0) or its end (1) at the viewport's edge, and dragging the row moves the bar.
#include "platform/core/ref.h"
#include "platform/scene/describe.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_bar.h"

namespace fd {

class ScrollView : public PointerHandler {
  public:
    static void describe(Describe<ScrollView>& d);
    void lateUpdate() override;
    void pointerDrag(const PointerEvent& e) override;
    bool pointerScroll(const PointerEvent& e, vec2 notches) override;
    bool takesChildDrags() const override { return true; }
    void reveal(const Rect& child, const Rect& self, float scale) override;

  private:
    // How far the row reaches past the viewport, in reference pixels.
    float overflow() const;

    Ref<RectTransform> content_;
    Ref<ScrollBar> scrollbar_;
};

}  // namespace fd
