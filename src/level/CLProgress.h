#pragma once
// Advances the stored progress when a level is won.
#include <string>

#include "platform/core/component.h"
#include "platform/scene/describe.h"

namespace fd::game {

class CLProgress : public Component {
  public:
    static void describe(Describe<CLProgress>&) {}

    // Stores currentLevel + 1 under `key` and raises "SavedLevel" to it when it was lower.
    void UpdateLevel(std::string key, int currentLevel);
};

}  // namespace fd::game
