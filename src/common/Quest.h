#pragma once
// The per-level statement texts, one per level number, configured in the scene: the start
// instructions beside the game manager, and the level panel of the level selection.
#include <string>
#include <vector>

#include "common/levels.h"
#include "platform/core/component.h"
#include "platform/scene/describe.h"

namespace fd::game {

class Quest : public Component {
  public:
    std::vector<std::string> LevelStatements;

    static void describe(Describe<Quest>& d) {
        d.field("LevelStatements", &Quest::LevelStatements).minCount(kLevelCount);
    }
};

}  // namespace fd::game
