#pragma once
// The bounds the gameplay scene's configuration must meet, checked on the loaded scene: forty
// zones, each built (with its LevelEnbalesDisables) or empty; one start instruction per
// level; every per-level list long enough for the level numbers that index it; the game
// manager's references set. `familydays --validate` reports what this finds.
#include <string>
#include <vector>

namespace fd::game {

class GameManager;

// One line per configuration error, naming the object and field; empty when all fit.
std::vector<std::string> gameplayConfigErrors(const GameManager& gm);

}  // namespace fd::game
