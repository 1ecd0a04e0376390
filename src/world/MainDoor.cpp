/*
 * Drives the door's open flag from trigger contacts: a stay by the right body sets it again, an
 * exit clears it.
 */
#include "world/MainDoor.h"

#include "common/animators.h"
#include "common/config.h"
#include "common/lists.h"
#include "common/step.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"

namespace fd::game {

void MainDoor::describe(Describe<MainDoor>& d) {
    d.field("HouseDoor", &MainDoor::HouseDoor)
        .field("Obj_Enables", &MainDoor::Obj_Enables)
        .field("Obj_Disables", &MainDoor::Obj_Disables);
}

// Both lookups run here for their error reports; the results are dropped, since setOpen looks the
// animator up afresh.
void MainDoor::onLoad() {
    animatorOf(required(HouseDoor, "HouseDoor", *this), *this);
}

void MainDoor::onTriggerStay(Collider& other) {
    Object& body = other.bodyObject();
    if (isPlayer(other)) {
        setOpen(true);
        applyLists(Obj_Enables, Obj_Disables);
    } else if (body.compareTag("OtherPlayers")) {
        setOpen(true);
    }
}

// If one of two people leaves, the door is told to close only until the other's next stay event.
void MainDoor::onTriggerExit(Collider& other) {
    Object& body = other.bodyObject();
    if (isPlayer(other) || body.compareTag("OtherPlayers")) setOpen(false);
}

void MainDoor::setOpen(bool open) {
    // Reported once at load: this runs every physics step while someone stands in the volume.
    if (Object* o = HouseDoor.get())
        if (auto* animator = o->getComponent<Animator>()) animator->setBool("open", open);
}

}  // namespace fd::game
