#include "level/GetPlayer.h"

#include "characters/game_manager.h"
#include "level/GameManager.h"
#include "level/helpers.h"
#include "platform/physics/collider.h"

namespace fd::game {

void GetPlayer::describe(Describe<GetPlayer>&) {}

void GetPlayer::start() {
    gameManager(GM, *this);
}

void GetPlayer::onTriggerStay(Collider& other) {
    if (other.bodyObject().compareTag("Player")) setActive(GM->CarInButton, true);
}

void GetPlayer::onTriggerExit(Collider& other) {
    if (other.bodyObject().compareTag("Player")) setActive(GM->CarInButton, false);
}

}  // namespace fd::game
