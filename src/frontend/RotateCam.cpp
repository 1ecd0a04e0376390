/*
 * Swings its object around the target's vertical axis by a small, frame-time-based turn.
 */
#include "frontend/RotateCam.h"

#include "platform/core/world.h"

namespace fd::game {

namespace {
constexpr float kDegreesPerSecond = 20.0f;
}

void RotateCam::describe(Describe<RotateCam>& d) {
    d.field("Target", &RotateCam::Target);
}

void RotateCam::update() {
    if (!Target) return;
    quat turn = angleAxis(kDegreesPerSecond * world().time().delta(), vec3(0, 1, 0));
    vec3 centre = Target->position();
    // Turning the offset and the rotation alike keeps the target at the same place in view.
    object().setPosition(centre + turn * (object().position() - centre));
    object().setRotation(turn * object().rotation());
}

}  // namespace fd::game
