/*
 * Adds up six moves per update, one for each direction, so opposite speeds cancel: forwardSpeed 3
 * with backSpeed 1 leaves 2 units per second forward.
 */
#include "characters/TargetMove.h"

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace fd::game {

void TargetMove::describe(Describe<TargetMove>& d) {
    d.field("forwardSpeed", &TargetMove::forwardSpeed)
        .field("backSpeed", &TargetMove::backSpeed)
        .field("rightSpeed", &TargetMove::rightSpeed)
        .field("leftSpeed", &TargetMove::leftSpeed)
        .field("upSpeed", &TargetMove::upSpeed)
        .field("downSpeed", &TargetMove::downSpeed);
}

void TargetMove::update() {
    Object& self = object();
    moveAlong(self.forward(), forwardSpeed);
    moveAlong(-self.forward(), backSpeed);
    moveAlong(-self.right(), leftSpeed);
    moveAlong(self.right(), rightSpeed);
    moveAlong(self.up(), upSpeed);
    moveAlong(-self.up(), downSpeed);
}

void TargetMove::moveAlong(vec3 axis, float speed) {
    // Scaling by the frame time keeps the pace independent of the frame rate: speed 2 over 0.02
    // seconds moves 0.04 units.
    object().translate(axis * speed * world().time().delta());
}

}  // namespace fd::game
