/*
 * Adds the level components to the registry, each under a fixed name.
 */
#include "level/register.h"

#include "common/Quest.h"
#include "level/CLProgress.h"
#include "level/Checkpoint.h"
#include "level/GameManager.h"
#include "level/GetPlayer.h"
#include "level/HideMe.h"
#include "level/LevelEnbalesDisables.h"
#include "level/LevelFinisher.h"
#include "level/Success.h"
#include "level/Win_Loose.h"
#include "platform/scene/registry.h"

namespace fd::game {

void registerLevelComponents(ComponentRegistry& registry) {
    registry.add<GameManager>("GameManager");
    registry.add<LevelEnbalesDisables>("LevelEnbalesDisables");
    // gameplay_checks.cpp looks for "CLProgress", "Quest" and "Success" by these names, so a name
    // changed here must change there too, or its check reports the component as missing.
    registry.add<CLProgress>("CLProgress");
    registry.add<Quest>("Quest");
    registry.add<LevelFinisher>("LevelFinisher");
    registry.add<Checkpoint>("Checkpoint");
    registry.add<Win_Loose>("Win_Loose");
    registry.add<Success>("Success");
    registry.add<GetPlayer>("GetPlayer");
    registry.add<HideMe>("HideMe");
}

}  // namespace fd::game
