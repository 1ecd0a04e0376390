/*
 * A timer and a per-frame move share the stop flag: start() launches the routine that waits and
 * then sets it, and update() moves the object until it is set.
 */
#include "activities/ChairBack.h"

#include "platform/core/world.h"

namespace fd::game {

void ChairBack::describe(Describe<ChairBack>& d) {
    d.field("forward", &ChairBack::forward)
        .field("back", &ChairBack::back)
        .field("left", &ChairBack::left)
        .field("right", &ChairBack::right)
        .field("speed", &ChairBack::speed)
        .op("ChairStop", &ChairBack::ChairStop);
}

// Runs only the first time the chair is switched on, so a chair slides once.
void ChairBack::start() {
    startRoutine(stopAfterSlide());
}

Routine ChairBack::stopAfterSlide() {
    co_await wait(speed);
    ChairStop();
}

void ChairBack::update() {
    if (stop) return;
    // Scaled by the frame's time, so the distance does not depend on the frame rate: at one unit
    // per second, a `speed` of 0.5 gives a slide of about 0.5 units.
    object().translate(slideDirection() * (kSlidePerSecond * world().time().delta()));
}

void ChairBack::ChairStop() {
    stop = true;
}

vec3 ChairBack::slideDirection() const {
    const Object& chair = object();
    if (forward) return chair.forward();
    if (back) return -chair.forward();
    if (right) return chair.right();
    if (left) return -chair.right();
    return vec3(0.0f);
}

}  // namespace fd::game
