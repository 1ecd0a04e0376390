#pragma once
// Putting a character or prop on a spot: the spot's position, then its rotation.
#include "platform/core/object.h"

namespace fd::game {

void placeAt(Object& object, const Object& spot);

}  // namespace fd::game
