#include "world/ShutterTrigger.h"

#include "level/helpers.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "world/animators.h"

namespace fd::game {

void ShutterTrigger::describe(Describe<ShutterTrigger>& d) {
    d.field("Shutter", &ShutterTrigger::Shutter);
}

void ShutterTrigger::onLoad() {
    animatorOf(required(Shutter, "Shutter", *this), *this);
}

void ShutterTrigger::onTriggerStay(Collider& other) {
    if (other.bodyObject().compareTag("Player")) setUp(true);
}

void ShutterTrigger::onTriggerExit(Collider& other) {
    if (other.bodyObject().compareTag("Player")) setUp(false);
}

void ShutterTrigger::setUp(bool up) {
    // Reported once at load: this runs every physics step while someone stands in the volume.
    if (Object* o = Shutter.get())
        if (auto* animator = o->getComponent<Animator>()) animator->setBool("up", up);
}

}  // namespace fd::game
