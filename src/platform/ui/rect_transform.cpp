#include "platform/ui/rect_transform.h"

#include "platform/core/object.h"

namespace fd {

void RectTransform::describe(Describe<RectTransform>& d) {
    d.field("anchorMin", &RectTransform::anchorMin_);
    d.field("anchorMax", &RectTransform::anchorMax_);
    d.field("pivot", &RectTransform::pivot_);
    d.field("anchoredPosition", &RectTransform::anchoredPosition_);
    d.field("sizeDelta", &RectTransform::sizeDelta_);
}

Rect RectTransform::layout(const Rect& parent, float scale) const {
    vec2 from = parent.at(anchorMin_);
    vec2 to = parent.at(anchorMax_);
    // The object's own scale grows or shrinks the widget about its pivot (a pulsing button).
    vec2 size = ((to - from) + sizeDelta_ * scale) * vec2(object().localScale());
    vec2 pivotAt = from + (to - from) * pivot_ + anchoredPosition_ * scale;
    Rect r;
    r.min = pivotAt - size * pivot_;
    r.max = r.min + size;
    return r;
}

}  // namespace fd
