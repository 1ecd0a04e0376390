/*
 * Finds the scene's game manager and keeps it in the caller's reference, so the search repeats
 * only while that is empty.
 */
#include "characters/game_manager.h"

#include "level/GameManager.h"
#include "level/helpers.h"
#include "platform/core/world.h"

namespace fd::game {

GameManager* gameManager(Ref<GameManager>& GM, const Component& owner) {
    if (!GM) GM = owner.findByType<GameManager>();
    if (!GM) configError(owner, "no GameManager in the scene");
    return GM.get();
}

}  // namespace fd::game
