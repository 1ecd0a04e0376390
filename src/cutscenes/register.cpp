#include "cutscenes/register.h"

#include "cutscenes/EyeCutScene.h"
#include "platform/scene/registry.h"

namespace fd::game {

void registerCutscenesComponents(ComponentRegistry& registry) {
    registry.add<EyeCutScene>("EyeCutScene");
}

}  // namespace fd::game
