#include "platform/kits/minimap/minimap.h"

#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace fd {

void Minimap::describe(Describe<Minimap>& d) {
    d.field("target", &Minimap::target);
    d.field("viewSize", &Minimap::viewSize);
    d.field("height", &Minimap::height);
    d.field("rotateWithTarget", &Minimap::rotateWithTarget);
    d.field("foldSeconds", &Minimap::foldSeconds);
    d.field("frame", &Minimap::frame);
}

void Minimap::start() {
    animator_ = getComponent<Animator>();
    unfolded_ = shown() ? 1.0f : 0.0f;
}

bool Minimap::shown() const {
    // Without an animator (or its "show") there is nothing to fold it: it stays shown.
    if (!animator_ || !animator_->controller() || !animator_->controller()->hasParameter("show"))
        return true;
    return animator_->getBool("show");
}

void Minimap::update() {
    // Folding is part of the interface, so it runs on unscaled time: the map folds away while
    // a pause panel stops the game.
    float step = foldSeconds > 0 ? world().time().unscaledDelta() / foldSeconds : 1.0f;
    unfolded_ = moveTowards(unfolded_, shown() ? 1.0f : 0.0f, step);
}

}  // namespace fd
