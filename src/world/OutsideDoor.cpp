/*
 * Adds two timed openings to the room door: the entering body's tag picks the routine that closes
 * the door again.
 */
#include "world/OutsideDoor.h"

#include "platform/anim/animator.h"

#include "platform/physics/collider.h"

namespace fd::game {

void OutsideDoor::describe(Describe<OutsideDoor>& d) {
    describeCommon(d);
}

void OutsideDoor::onTriggerEnter(Collider& other) {
    // The base call keeps the father's pass working, which this override would otherwise replace.
    RoomDoor::onTriggerEnter(other);
    Object& body = other.bodyObject();
    if (body.compareTag("OtherPlayers")) {
        setDoorOpen(true);
        startRoutine(OtherCloseDoor());
    }
    if (body.compareTag("TCam")) {
        setDoorOpen(true);
        startRoutine(TClose());
    }
}

Routine OutsideDoor::OtherCloseDoor() {
    co_await wait(3.0);
    setVolumeOn(true);
    setDoorOpen(false);
}

Routine OutsideDoor::TClose() {
    co_await wait(2.0);
    setDoorOpen(false);
}

}  // namespace fd::game
