#pragma once
// Where a widget sits inside its parent's rectangle. Anchors are fractions of the parent's
// rectangle from its top-left corner ([0, 0] top-left, [1, 1] bottom-right); the position and
// size are in the canvas's reference pixels and scale with the screen. With both anchors at one
// point the widget keeps its size and its offset from that point; with the anchors apart it
// stretches with the parent, sizeDelta adding to the anchored span. The object's local scale
// resizes the widget, and with it its children, about the pivot.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"
#include "platform/ui/rect.h"

namespace fd {

class RectTransform : public Component {
  public:
    static void describe(Describe<RectTransform>& d);

    vec2 anchorMin() const { return anchorMin_; }
    vec2 anchorMax() const { return anchorMax_; }
    vec2 pivot() const { return pivot_; }
    vec2 anchoredPosition() const { return anchoredPosition_; }
    vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(vec2 a) { anchorMin_ = a; }
    void setAnchorMax(vec2 a) { anchorMax_ = a; }
    void setPivot(vec2 p) { pivot_ = p; }
    void setAnchoredPosition(vec2 p) { anchoredPosition_ = p; }
    void setSizeDelta(vec2 s) { sizeDelta_ = s; }

    // This widget's rectangle inside `parent`, with reference pixels multiplied by `scale`.
    Rect layout(const Rect& parent, float scale) const;

  private:
    vec2 anchorMin_{0.5f, 0.5f};
    vec2 anchorMax_{0.5f, 0.5f};
    vec2 pivot_{0.5f, 0.5f};
    vec2 anchoredPosition_{0.0f};  // pivot's offset from the anchor point, x right, y down
    vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace fd
