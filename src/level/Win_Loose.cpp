/*
 * Counts balls entering a goal volume, shows the tally and completes the level at kGoalsToWin,
 * while a miss volume only switches its picture and objects.
 */
#include "level/Win_Loose.h"

#include <string>

#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/lists.h"
#include "common/step.h"
#include "level/GameManager.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"

namespace fd::game {

void Win_Loose::describe(Describe<Win_Loose>& d) {
    d.field("Win", &Win_Loose::Win)
        .field("Loose", &Win_Loose::Loose)
        .field("WinImage", &Win_Loose::WinImage)
        .field("LooseImage", &Win_Loose::LooseImage)
        .field("WinObj", &Win_Loose::WinObj)
        .field("LooseObj", &Win_Loose::LooseObj)
        .field("CountText", &Win_Loose::CountText);
}

void Win_Loose::start() {
    gameManager(GM, *this);
    winCount = 0;
    showCount();
}

void Win_Loose::onTriggerEnter(Collider& other) {
    if (!other.bodyObject().compareTag("Ball")) return;
    // With both flags set, Win takes precedence; with neither, a ball has no effect.
    if (Win)
        hit();
    else if (Loose)
        miss();
}

void Win_Loose::hit() {
    setActive(WinImage, true);
    setActive(WinObj, false);
    setActive(LooseObj, false);
    ++winCount;
    showCount();
    // Equality makes the fifth hit complete the level once; a sixth still raises the count but
    // does not complete it again.
    if (winCount == kGoalsToWin) completeLevel(GM, *this);
}

void Win_Loose::miss() {
    setActive(LooseImage, true);
    setActive(WinObj, false);
    setActive(LooseObj, false);
}

void Win_Loose::showCount() {
    // start calls this for miss volumes too, so they also log an error without a CountText.
    if (Text* text = required(CountText, "CountText", *this))
        text->setText(std::to_string(winCount) + " / " + std::to_string(kGoalsToWin));
}

}  // namespace fd::game
