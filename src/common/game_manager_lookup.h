#pragma once
// The one way a component reaches the scene's game manager: looked up by type the first time it
// is needed (in start(), or earlier when a button or an overlap comes first) and kept in the
// component's `GM` field.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace fd::game {

class GameManager;

// Whether a scene without a game manager is a configuration error for the caller. The family
// and their walkers also stand in scenes that have none (the town, the menu's backdrop), and
// there they simply play no level.
enum class Missing { IsError, IsFine };

// The manager, or nullptr when the scene has none (logged as a configuration error of `owner`
// unless `missing` says that is fine).
GameManager* gameManager(Ref<GameManager>& GM, const Component& owner,
                         Missing missing = Missing::IsError);

}  // namespace fd::game
