#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace fd {

void Canvas::describe(Describe<Canvas>& d) {
    d.field("referenceResolution", &Canvas::referenceResolution_);
    d.field("sortOrder", &Canvas::sortOrder_);
    d.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
}

void Canvas::onEnable() {
    if (Ui* ui = world().findService<Ui>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (Ui* ui = world().findService<Ui>()) ui->removeCanvas(*this);
}

float Canvas::scaleFor(vec2 screen) const {
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
    // Blended in log space, so a screen twice as wide and half as tall scales by 1 at 0.5.
    float byWidth = std::log2(screen.x / referenceResolution_.x);
    float byHeight = std::log2(screen.y / referenceResolution_.y);
    float match = clamp01(matchWidthOrHeight_);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

}  // namespace fd
