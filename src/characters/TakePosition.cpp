/*
 * At start, activates Obj, moves it to this object's place and then sends it walking or halts it.
 */
#include "characters/TakePosition.h"

#include "characters/placement.h"
#include "characters/walk.h"
#include "common/config.h"
#include "common/lists.h"
#include "platform/core/world.h"
#include "platform/nav/nav_agent.h"

namespace fd::game {

void TakePosition::describe(Describe<TakePosition>& d) {
    d.field("Obj", &TakePosition::Obj)
        .field("meshOn", &TakePosition::meshOn)
        .field("Destination", &TakePosition::Destination)
        .field("NavMeshSpeed", &TakePosition::NavMeshSpeed);
}

void TakePosition::start() {
    if (Object* target = required(Obj, "Obj", *this)) {
        target->setActive(true);
        placeAt(*target, object());
        // With meshOn off, an object without a NavAgent is only placed, as there is no walk to
        // stop.
        if (meshOn)
            walkOn(*target);
        else if (target->getComponent<NavAgent>())
            stopWalking(*target);
    }
    // Runs even when Obj is missing, so the placement is tried once.
    world().destroy(*this);
}

void TakePosition::walkOn(Object& target) {
    // The speed is set after sendWalking, so a positive NavMeshSpeed replaces any speed set there.
    sendWalking(target, Destination, *this);
    if (NavMeshSpeed <= 0.0f) return;
    if (auto* agent = target.getComponent<NavAgent>()) agent->setSpeed(NavMeshSpeed);
}

}  // namespace fd::game
