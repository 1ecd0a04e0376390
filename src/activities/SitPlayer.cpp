/*
 * Both trigger callbacks go through one name test and one switch: each stay call shows the button
 * again, the exit hides it, and other bodies change nothing.
 */
#include "activities/SitPlayer.h"

#include "activities/activity_step.h"
#include "platform/physics/collider.h"

namespace fd::game {

void SitPlayer::describe(Describe<SitPlayer>&) {}

void SitPlayer::start() {
    gameManager(GM, *this);
}

void SitPlayer::onTriggerStay(Collider& other) {
    showCarButton(other, true);
}

void SitPlayer::onTriggerExit(Collider& other) {
    showCarButton(other, false);
}

void SitPlayer::showCarButton(const Collider& other, bool shown) {
    if (other.bodyObject().name() != kFatherName) return;
    if (GameManager* gm = gameManager(GM, *this)) setActive(gm->CarInButton, shown);
}

}  // namespace fd::game
