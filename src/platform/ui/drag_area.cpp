#include "platform/ui/drag_area.h"

#include "platform/ui/input_feed.h"

namespace fd {

void DragArea::describe(Describe<DragArea>& d) {
    d.field("sensitivity", &DragArea::sensitivity_);
    d.field("horizontalAxis", &DragArea::horizontalAxis_);
    d.field("verticalAxis", &DragArea::verticalAxis_);
}

void DragArea::onLoad() {
    source_ = inputSourceFor(*this);
    horizontal_ = axisFor(*this, horizontalAxis_);
    vertical_ = axisFor(*this, verticalAxis_);
}

void DragArea::onDisable() {
    frameDrag_ = vec2(0.0f);
    publish();
}

// The input samples its sources at the start of a frame, so a drag reported before then is read
// by that frame's updates and cleared here, after them.
void DragArea::lateUpdate() {
    if (frameDrag_ == vec2(0.0f)) return;
    frameDrag_ = vec2(0.0f);
    publish();
}

void DragArea::pointerDrag(const PointerEvent& e) {
    frameDrag_ += vec2(e.delta.x, -e.delta.y) / e.scale;
    publish();
}

void DragArea::publish() {
    if (!source_) return;
    if (horizontal_) source_->setAxis(*horizontal_, frameDrag_.x * sensitivity_);
    if (vertical_) source_->setAxis(*vertical_, frameDrag_.y * sensitivity_);
}

}  // namespace fd
