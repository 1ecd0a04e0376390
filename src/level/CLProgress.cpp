#include "level/CLProgress.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace fd::game {

void CLProgress::UpdateLevel(std::string key, int currentLevel) {
    Prefs& prefs = world().service<Prefs>();
    // Both keys or neither: a kill between them would replay the level won.
    prefs.together([&] {
        prefs.setInt(key, currentLevel + 1);
        int reached = prefs.getInt(key);
        if (prefs.getInt("SavedLevel") < reached) {
            prefs.setInt("SavedLevel", reached);
            log::info("Proceed to Level {}", reached);
        }
    });
}

}  // namespace fd::game
