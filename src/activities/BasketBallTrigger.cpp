/*
 * Entering the volume as the player starts the preparation on the linked BasketBallPlay. The
 * FadeToThrow routine here is separate: onTriggerEnter does not call it, and describe registers it
 * as an op.
 */
#include "activities/BasketBallTrigger.h"

#include "activities/BasketBallPlay.h"
#include "activities/activity_step.h"

namespace fd::game {

void BasketBallTrigger::describe(Describe<BasketBallTrigger>& d) {
    d.field("BBP", &BasketBallTrigger::BBP)
        .field("EnableObjects", &BasketBallTrigger::EnableObjects)
        .field("DisableObject", &BasketBallTrigger::DisableObject)
        .op("FadeToThrow", &BasketBallTrigger::FadeToThrow);
}

void BasketBallTrigger::start() {
    gameManager(GM, *this);
}

// The preparation belongs to the throw cycle, so it runs on that component.
void BasketBallTrigger::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    if (BasketBallPlay* play = required(BBP, "BBP", *this))
        play->startRoutine(play->Fade_To_Throw());
}

Routine BasketBallTrigger::FadeToThrow() {
    GameManager* gm = gameManager(GM, *this);
    if (!gm) co_return;
    co_await fadeThenWait(*gm);
    applyLists(EnableObjects, DisableObject);
    // Comes last because it retires this spot, and the lists must be applied before that.
    finishOneShot(*this);
}

}  // namespace fd::game
