/*
 * Copies the spot's position and rotation once; the object does not follow later moves.
 */
#include "characters/placement.h"

namespace fd::game {

void placeAt(Object& object, const Object& spot) {
    object.setPosition(spot.position());
    object.setRotation(spot.rotation());
}

}  // namespace fd::game
