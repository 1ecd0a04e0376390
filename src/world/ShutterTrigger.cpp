#include "world/ShutterTrigger.h"

#include "common/animators.h"
#include "common/config.h"
#include "common/step.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"

namespace fd::game {

void ShutterTrigger::describe(Describe<ShutterTrigger>& d) {
    d.field("Shutter", &ShutterTrigger::Shutter);
}

void ShutterTrigger::onLoad() {
    animatorOf(required(Shutter, "Shutter", *this), *this);
}

void ShutterTrigger::onTriggerStay(Collider& other) {
    if (isPlayer(other)) setUp(true);
}

void ShutterTrigger::onTriggerExit(Collider& other) {
    if (isPlayer(other)) setUp(false);
}

void ShutterTrigger::setUp(bool up) {
    // Reported once at load: this runs every physics step while someone stands in the volume.
    if (Object* o = Shutter.get())
        if (auto* animator = o->getComponent<Animator>()) animator->setBool("up", up);
}

}  // namespace fd::game
