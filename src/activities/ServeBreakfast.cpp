/*
 * Does the whole hand-over inside the entry callback, without waits: the pose, the swap of the
 * tray objects and the next step all come before the spot is retired.
 */
#include "activities/ServeBreakfast.h"

#include "activities/activity_step.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"

namespace fd::game {

void ServeBreakfast::describe(Describe<ServeBreakfast>& d) {
    d.field("EnableTray", &ServeBreakfast::EnableTray)
        .required()
        .field("DisbaleTray", &ServeBreakfast::DisbaleTray)
        .required()
        .field("ItemOff", &ServeBreakfast::ItemOff)
        .field("Next", &ServeBreakfast::Next);
}

void ServeBreakfast::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    Player = &other.bodyObject();
    // A missing animator costs only the pose; the tray still changes place.
    if (Animator* animator = animatorOf(Player.get(), *this)) animator->setBool("tray", true);
    setActive(EnableTray, true);
    setActive(DisbaleTray, false);
    setActive(ItemOff, false);
    activateNext(Next, *this);
    finishOneShot(*this);
}

}  // namespace fd::game
