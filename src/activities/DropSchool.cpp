/*
 * One entry of the player's car runs the whole stop: the trigger brakes the car and starts
 * DropKids(), which releases it, works through the children in order and then finishes the step.
 * The car is kept in temp across the wait, and the children themselves come from the game manager.
 */
#include "activities/DropSchool.h"

#include <array>

#include "activities/activity_step.h"
#include "activities/school_run.h"
#include "characters/walk.h"
#include "platform/physics/collider.h"

namespace fd::game {

void DropSchool::describe(Describe<DropSchool>& d) {
    d.field("enableObjects", &DropSchool::enableObjects)
        .field("DestinationSon", &DropSchool::DestinationSon)
        .field("DestinationDaughter", &DropSchool::DestinationDaughter)
        .field("SonPositionOut", &DropSchool::SonPositionOut)
        .field("DaghterPositionOut", &DropSchool::DaghterPositionOut)
        .field("SonOut", &DropSchool::SonOut)
        .field("DaughterOut", &DropSchool::DaughterOut);
}

void DropSchool::start() {
    gameManager(GM, *this);
}

void DropSchool::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    closeOwnVolume(*this);
    Object& car = other.bodyObject();
    holdAtStop(car, true, *this);
    temp = &car;
    startRoutine(DropKids());
}

Routine DropSchool::DropKids() {
    co_await wait(kBrakeSeconds);
    // The car is released before the manager is checked, so a missing manager ends the routine
    // without leaving the car braked.
    if (Object* car = required(temp, "temp", *this)) holdAtStop(*car, false, *this);
    GameManager* gm = gameManager(GM, *this);
    if (!gm) co_return;

    // The son first, then the daughter.
    const std::array<GettingOut, 2> children{
        GettingOut{SonOut, gm->Son, "GM.Son", SonPositionOut, "SonPositionOut", DestinationSon},
        GettingOut{DaughterOut, gm->Daughter, "GM.Daughter", DaghterPositionOut,
                   "DaghterPositionOut", DestinationDaughter}};
    for (const GettingOut& c : children) {
        // A child who does not get out here is never looked up, so it may be unset when its flag
        // is false.
        Object* child = c.out ? required(c.child, c.childField, *this) : nullptr;
        if (!child) continue;
        putBesideCar(*child, c.place, c.placeField);
        if (!c.destination) continue;  // stays where he or she got out
        co_await wait(kStandSeconds);
        // Read again from the reference, because the child may have gone during the wait. With
        // both children walking off, the son leaves two seconds after the car stopped and the
        // daughter three.
        if (Object* walker = c.child.get()) sendWalking(*walker, c.destination, *this);
    }

    applyEnables(enableObjects);
    finishOneShot(*this);
}

void DropSchool::putBesideCar(Object& child, const Ref<Object>& place, const char* field) {
    child.setActive(true);
    // The child is already switched on at this point, so a missing place leaves it visible where
    // it last stood.
    if (Object* spot = required(place, field, *this)) child.setPosition(spot->position());
}

}  // namespace fd::game
