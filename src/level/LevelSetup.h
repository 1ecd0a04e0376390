#pragma once
// What the level set-up does in each of the forty levels.
#include <array>

#include "common/levels.h"

namespace fd::game {

struct LevelSetup {
    int father, son, daughter;  // the outfit set
    bool carColour;             // paint the car with the stored colour
    bool playerComponent;       // wake the character's Player component
    bool boardingSpot;          // show the car's boarding spot
    bool spawnPoint;            // put the player on the zone's spawn point
};

// Row `level` of the set-up table; levels outside 0..39 have none.
const LevelSetup* levelSetup(int level);

}  // namespace fd::game
