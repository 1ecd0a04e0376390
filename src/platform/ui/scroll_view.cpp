#include "platform/ui/scroll_view.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace fd {
namespace {

// A notch of the wheel moves the row by this many reference pixels.
constexpr float kNotch = 160.0f;

}  // namespace

void ScrollView::describe(Describe<ScrollView>& d) {
    d.field("content", &ScrollView::content_);
    d.field("scrollbar", &ScrollView::scrollbar_);
}

float ScrollView::overflow() const {
    Ui* ui = world().findService<Ui>();
    if (!ui || !content_) return 0.0f;
    float scale = ui->scaleOf(object());
    if (scale <= 0.0f) return 0.0f;
    float viewport = ui->screenRect(object()).size().x / scale;
    return std::max(0.0f, content_->sizeDelta().x - viewport);
}

void ScrollView::lateUpdate() {
    if (!content_ || !scrollbar_) return;
    vec2 at = content_->anchoredPosition();
    content_->setAnchoredPosition({-scrollbar_->value() * overflow(), at.y});
}

bool ScrollView::pointerScroll(const PointerEvent&, vec2 notches) {
    float span = overflow();
    if (!scrollbar_ || span <= 0.0f) return false;
    // Turning the wheel towards the player, or to the right, moves on along the row.
    scrollbar_->setValue(scrollbar_->value() + (notches.x - notches.y) * kNotch / span);
    return true;
}

void ScrollView::reveal(const Rect& child, const Rect& self, float scale) {
    float span = overflow() * scale;
    if (!scrollbar_ || span <= 0.0f) return;
    // Room for the child and one more of its size, so the next one is in view as well.
    const float room = std::min(child.size().x * 1.5f, self.size().x * 0.5f);
    float shift = 0.0f;
    if (child.max.x > self.max.x - room) shift = child.max.x - (self.max.x - room);
    if (child.min.x < self.min.x + room) shift = child.min.x - (self.min.x + room);
    scrollbar_->setValue(scrollbar_->value() + shift / span);
}

void ScrollView::pointerDrag(const PointerEvent& e) {
    float span = overflow() * e.scale;
    if (!scrollbar_ || span <= 0.0f) return;
    scrollbar_->setValue(scrollbar_->value() - e.delta.x / span);
}

}  // namespace fd
