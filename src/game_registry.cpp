/*
 * Passes one registry through the registration functions of the eight game folders, in the order
 * written, and keeps no state itself. A new folder needs both its include and its call here.
 */
#include "game_registry.h"

#include "activities/register.h"
#include "ads/register.h"
#include "characters/register.h"
#include "cutscenes/register.h"
#include "dialogue/register.h"
#include "frontend/register.h"
#include "level/register.h"
#include "world/register.h"

namespace fd {

void registerGameComponents(ComponentRegistry& registry) {
    game::registerLevelComponents(registry);
    game::registerCharactersComponents(registry);
    game::registerCutscenesComponents(registry);
    game::registerDialogueComponents(registry);
    game::registerAdsComponents(registry);
    game::registerFrontendComponents(registry);
    game::registerWorldComponents(registry);
    game::registerActivitiesComponents(registry);
}

}  // namespace fd
