/*
 * Sets an animator bool and switches object lists, either from start() or when a tagged body
 * enters the volume. Both paths run setParameter() and then switchLists(), which applies the
 * immediate lists and may start a routine for the late ones. Nothing records that it has already
 * run, so each matching entry repeats the whole sequence.
 */
#include "cutscenes/AnimationOnObject.h"

#include "characters/placement.h"
#include "characters/walk.h"
#include "common/config.h"
#include "common/lists.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"

namespace fd::game {

void AnimationOnObject::describe(Describe<AnimationOnObject>& d) {
    d.field("Obj", &AnimationOnObject::Obj)
        .field("PlayerTag", &AnimationOnObject::PlayerTag)
        .field("AnimName", &AnimationOnObject::AnimName)
        .field("type", &AnimationOnObject::type)
        .field("atStart", &AnimationOnObject::atStart)
        .field("NavOff", &AnimationOnObject::NavOff)
        .field("PlayerPosition", &AnimationOnObject::PlayerPosition)
        .field("EnableObjects", &AnimationOnObject::EnableObjects)
        .field("DisableObjects", &AnimationOnObject::DisableObjects)
        .field("LateEnableObjects", &AnimationOnObject::LateEnableObjects)
        .field("LateDisableObjects", &AnimationOnObject::LateDisableObjects)
        .field("LateTime", &AnimationOnObject::LateTime);
    d.op("Enables", &AnimationOnObject::Enables)
        .op("Disables", &AnimationOnObject::Disables)
        .op("LateEnables", &AnimationOnObject::LateEnables)
        .op("LateDisables", &AnimationOnObject::LateDisables);
}

void AnimationOnObject::start() {
    // This is the one place that logs an unset Obj; the later uses skip it silently.
    Animator* animated = required(Obj, "Obj", *this);
    // The placing does not depend on atStart: with a spot configured, the character is activated
    // and moved there even when the rest waits for the trigger.
    if (Object* spot = PlayerPosition.get(); spot && animated) {
        animated->object().setActive(true);
        placeAt(animated->object(), *spot);
    }
    if (!atStart) return;
    setParameter();
    switchLists();
}

void AnimationOnObject::onTriggerEnter(Collider& other) {
    // The tag is configured per component and compared on the collider's own object, unlike
    // isPlayer(), which asks the body's object.
    if (!other.object().compareTag(PlayerTag)) return;
    // The walk stops first, so a parameter of the walk itself is the one configured here.
    if (NavOff)
        if (Animator* animated = Obj.get()) stopWalking(animated->object());
    setParameter();
    switchLists();
}

void AnimationOnObject::setParameter() {
    if (Animator* animated = Obj.get()) animated->setBool(AnimName, type);
}

void AnimationOnObject::switchLists() {
    // Enabling comes before disabling, so an object in both lists ends up inactive.
    Enables();
    Disables();
    // Each call starts its own routine, so two entries one second apart with a LateTime of 3 apply
    // the late lists twice, one second apart.
    if (LateTime > 0.0f) startRoutine(LateEnableDisables());
}

void AnimationOnObject::Enables() {
    applyEnables(EnableObjects);
}
void AnimationOnObject::Disables() {
    applyDisables(DisableObjects);
}
void AnimationOnObject::LateEnables() {
    applyEnables(LateEnableObjects);
}
void AnimationOnObject::LateDisables() {
    applyDisables(LateDisableObjects);
}

Routine AnimationOnObject::LateEnableDisables() {
    co_await wait(LateTime);
    LateEnables();
    LateDisables();
}

}  // namespace fd::game
