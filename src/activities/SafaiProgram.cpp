/*
 * Runs a cleaning spot as a repeatable cycle driven by two timers. Entry starts the cleaning and
 * schedules AgainSafai, which sends the cleaner on, and AgainOn, which makes the spot ready again
 * and switches it off. Between entry and reset, both Done and the closed volume keep a second
 * cleaning from starting.
 */
#include "activities/SafaiProgram.h"

#include "activities/activity_step.h"
#include "characters/walk.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"

namespace fd::game {

void SafaiProgram::describe(Describe<SafaiProgram>& d) {
    d.field("Clean", &SafaiProgram::Clean)
        .field("NextDestination", &SafaiProgram::NextDestination)
        .required()
        .field("Player", &SafaiProgram::Player)
        .required()
        .field("Enables", &SafaiProgram::Enables)
        .field("Disables", &SafaiProgram::Disables)
        .field("DelayTime", &SafaiProgram::DelayTime)
        .op("AgainSafai", &SafaiProgram::AgainSafai)
        .op("AgainOn", &SafaiProgram::AgainOn)
        .op("EnableObjects", &SafaiProgram::EnableObjects)
        .op("DisableObjects", &SafaiProgram::DisableObjects);
}

void SafaiProgram::onTriggerEnter(Collider& other) {
    Object& body = other.bodyObject();
    if (Done || !isCleaner(body)) return;
    closeOwnVolume(*this);
    startCleaning(body);
    // From here on Player is the body that actually came in, so AgainSafai moves that one. Its
    // name equals the configured member's, so isCleaner gives the same answers on later rounds.
    Player = &body;
    invoke(&SafaiProgram::AgainSafai, DelayTime);
    // Both delays count from the entry: with a DelayTime of 6 the cleaner leaves at 6 seconds and
    // the spot resets at 10.
    invoke(&SafaiProgram::AgainOn, DelayTime + kResetAfterLeaving);
    Done = true;
    EnableObjects();
    DisableObjects();
}

// The cleaner is whoever has the configured member's name, whichever object it is.
bool SafaiProgram::isCleaner(const Object& body) const {
    return Player && body.name() == Player->name();
}

// A cleaner sent here by a walk stops on entering, or the walk would carry it through the spot
// and its walking animation would replace the cleaning.
void SafaiProgram::startCleaning(Object& cleaner) {
    stopWalking(cleaner);
    playClip(&cleaner, Clean, *this);
    if (Animator* animator = animatorOf(&cleaner, *this)) animator->setApplyRootMotion(true);
}

void SafaiProgram::AgainSafai() {
    Object* next = required(NextDestination, "NextDestination", *this);
    Object* cleaner = required(Player, "Player", *this);
    // Both are checked before anything changes, so a missing one leaves the next spot and the
    // cleaner as they were.
    if (!next || !cleaner) return;
    next->setActive(true);
    if (Animator* animator = animatorOf(cleaner, *this)) animator->setApplyRootMotion(false);
    sendWalking(*cleaner, NextDestination, *this);
}

void SafaiProgram::AgainOn() {
    // Reopened and cleared before the object goes off, so the spot can be used as soon as it is
    // activated again.
    reopenOwnVolume(*this);
    Done = false;
    object().setActive(false);
}

void SafaiProgram::EnableObjects() {
    applyEnables(Enables);
}

void SafaiProgram::DisableObjects() {
    applyDisables(Disables);
}

}  // namespace fd::game
