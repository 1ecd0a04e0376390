#include "level/register.h"

#include "level/CLProgress.h"
#include "level/GameManager.h"
#include "level/LevelEnbalesDisables.h"
#include "level/Quest.h"
#include "platform/scene/registry.h"

namespace fd::game {

void registerLevelComponents(ComponentRegistry& registry) {
    registry.add<GameManager>("GameManager");
    registry.add<LevelEnbalesDisables>("LevelEnbalesDisables");
    registry.add<CLProgress>("CLProgress");
    registry.add<Quest>("Quest");
}

}  // namespace fd::game
