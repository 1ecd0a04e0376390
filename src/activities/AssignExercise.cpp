/*
 * Fills in an Exercise on either side of a one-second wait, in a single routine begun by start():
 * its animation name and Next first, then the shared hold button and the remaining fields.
 */
#include "activities/AssignExercise.h"

#include "activities/Exercise.h"
#include "activities/activity_step.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace fd::game {

void AssignExercise::describe(Describe<AssignExercise>& d) {
    d.field("Ex", &AssignExercise::Ex)
        .field("anim", &AssignExercise::anim)
        .field("Next", &AssignExercise::Next)
        .field("ControlsOn", &AssignExercise::ControlsOn);
}

void AssignExercise::start() {
    startRoutine(offerStation());
}

Routine AssignExercise::offerStation() {
    Exercise* chain = required(Ex, "Ex", *this);
    if (!chain) co_return;
    chain->Anim = anim;
    chain->Next = Next;
    co_await wait(1.0);
    GameManager* gm = gameManager(GM, *this);
    // Looked up again because the exercise may have gone during the wait, which would leave the
    // earlier pointer dangling.
    chain = Ex.get();
    if (!gm || !chain) co_return;
    if (Image* fill = required(gm->ExerciseFill, "GM.ExerciseFill", *this))
        fill->setFillAmount(0.0f);
    if (Button* hold = required(gm->Gym_Exercise, "GM.Gym_Exercise", *this))
        hold->object().setActive(true);
    chain->Previous = object();
    chain->ControlsOn = ControlsOn;
}

}  // namespace fd::game
