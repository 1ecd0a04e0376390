#include "app/autoplay/front_end_bot.h"

#include <string>

#include "app/autoplay/screen.h"
#include "common/levels.h"
#include "platform/core/log.h"
#include "platform/ui/ui.h"

namespace fd {

namespace {
constexpr double kSecondsBetweenTaps = 0.4;  // a person reads before pressing on
// The level row shows its lock markers a little after it opens (1.2 s on a first visit).
constexpr double kRowSettles = 1.5;

std::string levelButton(int level) {
    return "Level " + std::to_string(level);
}
}  // namespace

void FrontEndBot::act() {
    World& world = engine_.world();
    double now = world.time().unscaledNow();
    if (now - lastTap_ < kSecondsBetweenTaps) return;
    if (closeAdvertisement(world)) {
        lastTap_ = now;
        return;
    }
    const std::string& scene = engine_.scenes().currentScene();
    if (scene != scene_) {
        scene_ = scene;
        sceneSince_ = now;
    }
    if (scene == "MainMenu") inTheMenu();
    if (scene == "LevelSelector") inTheLevelSelection();
}

// A first launch hides play until the sound settings have been opened and closed once.
void FrontEndBot::inTheMenu() {
    if (engine_.world().findObject("Sound Settings"))
        tapWhenShown("Close");
    else if (!tapWhenShown("Play"))
        tapWhenShown("Settings");
}

void FrontEndBot::inTheLevelSelection() {
    World& world = engine_.world();
    if (world.time().unscaledNow() - sceneSince_ < kRowSettles) return;
    if (Object* panel = world.findObject("Level Panel")) {
        Object* card = panel->findChild("Card");
        Object* play = card ? card->findChild("Play") : nullptr;
        if (chosen_ && play && shownAndOnTop(world, *play)) {
            tap(*play);
            started_ = chosen_;
        }
        return;
    }
    std::optional<int> open = highestOpenLevel();
    Object* level = open ? world.findObject(levelButton(*open)) : nullptr;
    if (started_ || !level) return;
    if (!shownAndOnTop(world, *level)) {
        // Off the visible part of the row: turn the wheel over the row towards it.
        Ui& ui = world.service<Ui>();
        float towards = ui.screenCenter(*level).x > ui.screenSize().x * 0.5f ? 1.0f : -1.0f;
        ui.scroll(ui.screenSize() * 0.5f, {towards, 0.0f});
        return;
    }
    chosen_ = open;
    tap(*level);
}

// The highest level whose button shows no lock marker (its first child).
std::optional<int> FrontEndBot::highestOpenLevel() const {
    for (int i = game::kLevelCount - 1; i >= 0; --i) {
        Object* button = engine_.world().findObject(levelButton(i));
        Object* lock = button && button->childCount() > 0 ? button->child(0) : nullptr;
        if (lock && !lock->activeSelf()) return i;
    }
    return std::nullopt;
}

bool FrontEndBot::tapWhenShown(const char* name) {
    World& world = engine_.world();
    Object* widget = world.findObject(name);
    if (!widget || !shownAndOnTop(world, *widget)) return false;
    tap(*widget);
    return true;
}

void FrontEndBot::tap(Object& widget) {
    World& world = engine_.world();
    world.service<Ui>().tap(widget);
    lastTap_ = world.time().unscaledNow();
    log::info("bot: pressed '{}'", widget.path());
}

}  // namespace fd
