#pragma once
// The scene's game manager as the level's components hold it: found by type when they start,
// or the first time it is needed (a button or an overlap may come before the component has
// started), and kept in their `GM` field.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace fd::game {

class GameManager;

// The manager, or nullptr (logged as a configuration error of `owner`) when the scene has none.
GameManager* gameManager(Ref<GameManager>& GM, const Component& owner);

}  // namespace fd::game
