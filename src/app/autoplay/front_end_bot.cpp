#include "app/autoplay/front_end_bot.h"

#include <string>

#include "app/autoplay/screen.h"
#include "common/levels.h"
#include "platform/core/log.h"
#include "platform/ui/ui.h"

namespace fd {

namespace {
constexpr double kSecondsBetweenTaps = 0.4;
constexpr double kSuccessLookSeconds = 1.5;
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
    if (scene == "Gameplay") onTheSuccessPanel();
}

// A first launch hides play until the sound settings have been opened and closed once.
void FrontEndBot::inTheMenu() {
    World& world = engine_.world();
    if (world.findObject("Sound Settings"))
        press(world.findObject("Close"));
    else if (press(world.findObject("Play")) == Seen::No)
        press(world.findObject("Settings"));
}

// The highest open level's button, then its panel's play once its statement has shown.
void FrontEndBot::inTheLevelSelection() {
    World& world = engine_.world();
    if (world.time().unscaledNow() - sceneSince_ < kRowSettles) return;
    if (Object* panel = world.findObject("Level Panel")) {
        Object* card = panel->findChild("Card");
        Object* statement = card ? card->findChild("Statement") : nullptr;
        if (!chosen_ || (statement && !statement->activeSelf())) return;
        if (press(card->findChild("Play")) == Seen::Pressed) started_ = chosen_;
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
    if (press(level) == Seen::Pressed) chosen_ = open;
}

// "Well done!" is worth a longer look than a menu.
void FrontEndBot::onTheSuccessPanel() {
    press(engine_.world().findObject("NextLevel"), kSuccessLookSeconds);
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

// Taps the widget once it has been shown and on top for a moment: a person looks first.
FrontEndBot::Seen FrontEndBot::press(Object* widget, double lookSeconds) {
    World& world = engine_.world();
    if (!widget || !shownAndOnTop(world, *widget)) return Seen::No;
    double now = world.time().unscaledNow();
    if (widget != lookedAt_) {
        lookedAt_ = widget;
        lookedSince_ = now;
    }
    if (now - lookedSince_ < lookSeconds) return Seen::Looking;
    world.service<Ui>().tap(*widget);
    lastTap_ = now;
    lookedAt_ = nullptr;
    log::info("bot: pressed '{}'", widget->path());
    return Seen::Pressed;
}

}  // namespace fd
