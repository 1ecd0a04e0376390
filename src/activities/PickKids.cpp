/*
 * Runs the pick-up as one routine, started when the player's body enters the volume. The routine
 * holds the car, lets the halt and the fade pass, then releases the car, takes the children out of
 * view and activates the next step.
 */
#include "activities/PickKids.h"

#include "activities/activity_step.h"
#include "activities/school_run.h"
#include "platform/ui/canvas.h"

namespace fd::game {

void PickKids::describe(Describe<PickKids>& d) {
    d.field("Next", &PickKids::Next).field("addedText", &PickKids::addedText);
}

void PickKids::start() {
    gameManager(GM, *this);
}

void PickKids::onTriggerEnter(Collider& other) {
    if (isPlayer(other)) startRoutine(PickingKids());
}

Routine PickKids::PickingKids() {
    // Closed before the first wait, so another entry during the halt or the fade does not start a
    // second routine.
    closeOwnVolume(*this);
    GameManager* gm = gameManager(GM, *this);
    if (!gm) co_return;
    holdCar(*gm, true);
    co_await wait(kHaltSeconds);

    // The manager may go away while the routine is suspended, so GM is read again after each wait
    // and the older pointer is not carried across.
    gm = GM.get();
    if (!gm) co_return;
    co_await fadeThenWait(*gm);  // the children get in unseen

    gm = GM.get();
    if (!gm) co_return;
    holdCar(*gm, false);
    setActive(gm->Son, false);
    setActive(gm->Daughter, false);
    activateNext(Next, *this);
    if (Object* text = required(addedText, "addedText", *this)) text->setActive(true);
    finishOneShot(*this);
}

// Braked with the driving controls away, or rolling again with them back.
void PickKids::holdCar(GameManager& gm, bool held) {
    if (Object* car = required(gm.Car, "GM.Car", *this)) holdAtStop(*car, held, *this);
    if (Canvas* controls = required(gm.DrivingCanvas, "GM.DrivingCanvas", *this))
        controls->setEnabled(!held);
}

}  // namespace fd::game
