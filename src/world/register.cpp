/*
 * Ties the creatable component classes of this folder to the names they are registered under.
 */
#include "world/register.h"

#include "platform/scene/registry.h"
#include "world/InsideDoor.h"
#include "world/LiftOperation.h"
#include "world/MainDoor.h"
#include "world/OutOfCar.h"
#include "world/OutsideDoor.h"
#include "world/PlayerCar.h"
#include "world/SeeThroughWhenBlocking.h"
#include "world/ShutterTrigger.h"

namespace fd::game {

// RoomDoor is left out: its constructor is protected and needs the door parameter, so only its
// subclasses can be created. A new component needs its own line here.
void registerWorldComponents(ComponentRegistry& registry) {
    registry.add<InsideDoor>("InsideDoor");
    registry.add<OutsideDoor>("OutsideDoor");
    registry.add<MainDoor>("MainDoor");
    registry.add<ShutterTrigger>("ShutterTrigger");
    registry.add<LiftOperation>("LiftOperation");
    registry.add<PlayerCar>("PlayerCar");
    registry.add<OutOfCar>("OutOfCar");
    registry.add<SeeThroughWhenBlocking>("SeeThroughWhenBlocking");
}

}  // namespace fd::game
