#pragma once
// The choices a player makes in a level that the screen alone does not settle: which picker
// button to press (a colour, a fur), in which order to visit places. Everything else the bot
// reads off the level as it plays.
#include <string>
#include <vector>

namespace fd {

struct LevelPlan {
    int level = 0;
    // Buttons (object names) pressed in this order, each as soon as it is shown.
    std::vector<std::string> presses;
    // Game seconds the bot gives the level before calling it lost.
    double timeLimit = 480.0;
};

LevelPlan planFor(int level);

}  // namespace fd
