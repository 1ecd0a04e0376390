/*
 * Retires its own object when the player's body enters; other bodies have no effect.
 */
#include "activities/TriggerOff.h"

#include "activities/activity_step.h"

namespace fd::game {

void TriggerOff::describe(Describe<TriggerOff>&) {}

void TriggerOff::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) finishOneShot(*this);
}

}  // namespace fd::game
