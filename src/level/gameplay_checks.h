#pragma once
// The bounds of the gameplay scene that no single field declares: forty zones, each built (with
// its LevelEnbalesDisables) or empty, and a spawn point where the level starts on one; the
// components that must stand beside the game manager and on the objects it drives; a checkpoint
// slot per level on its car. The game manager declares this check with its fields.
namespace fd {
class ConfigReport;
}

namespace fd::game {

class GameManager;

void checkGameplayBounds(const GameManager& gm, ConfigReport& report);

}  // namespace fd::game
