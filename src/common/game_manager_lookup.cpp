/*
 * Fills the caller's reference on first use; a failed search leaves it empty, so the next call
 * searches again.
 */
#include "common/game_manager_lookup.h"

#include "common/config.h"
#include "level/GameManager.h"
#include "platform/core/world.h"

namespace fd::game {

GameManager* gameManager(Ref<GameManager>& GM, const Component& owner, Missing missing) {
    if (!GM) GM = owner.findByType<GameManager>();
    if (!GM && missing == Missing::IsError) configError(owner, "no GameManager in the scene");
    return GM.get();
}

}  // namespace fd::game
