/*
 * Handles placing and walking as two independent choices, with placing first so that a walk begins
 * from this object's spot.
 */
#include "characters/InitiatePosition.h"

#include "characters/placement.h"
#include "characters/walk.h"
#include "common/config.h"
#include "common/lists.h"

namespace fd::game {

void InitiatePosition::describe(Describe<InitiatePosition>& d) {
    d.field("Initiate", &InitiatePosition::Initiate)
        .field("Player", &InitiatePosition::Player)
        .field("Navigation", &InitiatePosition::Navigation)
        .field("Destination", &InitiatePosition::Destination);
}

void InitiatePosition::start() {
    Object* character = required(Player, "Player", *this);
    if (!character) return;
    if (Initiate) {
        character->setActive(true);
        placeAt(*character, object());
    }
    // With Navigation alone, the character sets off from where it already stands and isn't
    // activated here.
    if (Navigation) sendWalking(*character, Destination, *this);
}

}  // namespace fd::game
