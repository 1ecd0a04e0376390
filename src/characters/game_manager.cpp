#include "characters/game_manager.h"

#include "level/GameManager.h"
#include "level/helpers.h"
#include "platform/core/world.h"

namespace fd::game {

GameManager* gameManager(Ref<GameManager>& GM, const Component& owner) {
    if (!GM) GM = owner.findByType<GameManager>();
    return required(GM, "GM", owner);
}

}  // namespace fd::game
