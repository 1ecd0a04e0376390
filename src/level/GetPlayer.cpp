/*
 * Turns trigger callbacks into the visibility of the manager's CarInButton, ignoring colliders
 * that isPlayer() rejects.
 */
#include "level/GetPlayer.h"

#include "common/game_manager_lookup.h"
#include "common/lists.h"
#include "common/step.h"
#include "level/GameManager.h"
#include "platform/physics/collider.h"

namespace fd::game {

void GetPlayer::describe(Describe<GetPlayer>&) {}

void GetPlayer::start() {
    gameManager(GM, *this);
}

void GetPlayer::onTriggerStay(Collider& other) {
    if (!isPlayer(other)) return;
    // Repeats with each stay callback, so a button hidden elsewhere comes back while the player
    // remains inside.
    if (GameManager* gm = gameManager(GM, *this)) setActive(gm->CarInButton, true);
}

void GetPlayer::onTriggerExit(Collider& other) {
    if (!isPlayer(other)) return;
    if (GameManager* gm = gameManager(GM, *this)) setActive(gm->CarInButton, false);
}

}  // namespace fd::game
