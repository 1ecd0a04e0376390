/*
 * Turns the player's entry into one Statement call on the ChatBox beside the game manager, then
 * retires the spot, even when that chat box is missing.
 */
#include "activities/PickMe.h"

#include "activities/activity_step.h"
#include "dialogue/ChatBox.h"

namespace fd::game {

void PickMe::describe(Describe<PickMe>& d) {
    d.field("GM", &PickMe::GM).required();
}

void PickMe::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    if (GameManager* gm = required(GM, "GM", *this)) {
        if (auto* chat = gm->getComponent<ChatBox>())
            chat->Statement();
        else
            configError(*this, "GM's object has no ChatBox");
    }
    finishOneShot(*this);
}

}  // namespace fd::game
