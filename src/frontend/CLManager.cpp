/*
 * Draws the level selection from the stored progress and starts the chosen level. At start a
 * routine reads "SavedLevel" into levelID, places the scroll bar and marks the buttons by
 * comparing their index with it. Starting a level then takes two steps: LevelSelecter() opens the
 * panel and keeps the level in tempId, and LevelSelect() stores that number under "Level" and
 * loads the "Loading" scene. Both steps read the progress afresh from the preferences instead of
 * relying on levelID.
 */
#include "frontend/CLManager.h"

#include "ads/AdvertManager.h"
#include "common/click_sound.h"
#include "common/config.h"
#include "common/levels.h"
#include "common/lists.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"

namespace fd::game {

namespace {
constexpr float kLockedNoticeSeconds = 1.5f;
}

void CLManager::describe(Describe<CLManager>& d) {
    d.field("levelID", &CLManager::levelID);
    d.field("tempId", &CLManager::tempId);
    d.field("levelIcons", &CLManager::levelIcons);
    d.field("MainCanvas", &CLManager::MainCanvas);
    d.field("Levels", &CLManager::Levels);
    d.field("instructions", &CLManager::instructions);
    d.field("LevelImage", &CLManager::LevelImage);
    d.field("LevelPanel", &CLManager::LevelPanel);
    d.field("clicksound", &CLManager::clicksound);
    d.field("Scroller", &CLManager::Scroller);
    d.field("LockedNotice", &CLManager::LockedNotice);
    d.op("LevelSelecter", &CLManager::LevelSelecter);
    d.op("TextOn", &CLManager::TextOn);
    d.op("LevelSelect", &CLManager::LevelSelect);
    d.op("back", &CLManager::back);
    d.op("reset", &CLManager::reset);
    d.op("UnLockLevels", &CLManager::UnLockLevels);
    d.op("ButtonClick", &CLManager::ButtonClick);
    d.op("Home", &CLManager::Home);
}

void CLManager::start() {
    startRoutine(Begin());
}

// levelID has to be read before the show functions run, since they sort the buttons by it. With
// levelID 3, buttons 0 to 3 get their icons, 0 to 2 their won mark, and those from 4 on their
// lock.
Routine CLManager::Begin() {
    world().time().setScale(1);
    Statement = getComponent<Quest>();
    levelID = savedLevel();
    // The casts keep the fraction: divided as integers, any progress below kLevelCount would give
    // 0.
    if (Scroller) Scroller->setValue(static_cast<float>(levelID) / static_cast<float>(kLevelCount));
    showOpenIcons();
    showWonMarks();
    // With no progress stored, the MainCanvas animator is switched on first and the lock markers
    // come 1.2 seconds later.
    if (levelID == 0) {
        if (MainCanvas) MainCanvas->setEnabled(true);
        co_await wait(1.2);
    }
    co_await nextFrame();
    showLockMarkers();
}

void CLManager::showOpenIcons() {
    for (int i = 0; i < static_cast<int>(Levels.size()); ++i) {
        if (i > levelID || !Levels[i]) continue;
        if (auto* icon = at(levelIcons, i, "levelIcons", *this)) Levels[i]->setSprite(*icon);
    }
}

void CLManager::showLockMarkers() {
    for (int i = 0; i < static_cast<int>(Levels.size()); ++i) {
        if (i <= levelID || !Levels[i]) continue;
        Object& button = Levels[i]->object();
        // The lock is found by position, as the button's first child, so the order of the children
        // matters. A button without children is reported and passed over, and the remaining ones
        // still get their locks.
        if (button.childCount() == 0) {
            configError(*this, "level button " + std::to_string(i) + " has no lock marker");
            continue;
        }
        button.child(0)->setActive(true);
    }
}

// Progress only grows by winning, so every level below it has been won.
void CLManager::showWonMarks() {
    for (int i = 0; i < static_cast<int>(Levels.size()) && i < levelID; ++i) {
        if (!Levels[i]) continue;
        if (Object* mark = Levels[i]->object().findChild("Won")) mark->setActive(true);
    }
}

void CLManager::showLocked() {
    if (!LockedNotice) return;
    LockedNotice->setActive(true);
    invoke(&CLManager::hideLocked, kLockedNoticeSeconds);
}

void CLManager::hideLocked() {
    setActive(LockedNotice, false);
}

int CLManager::savedLevel() const {
    return world().service<Prefs>().getInt("SavedLevel");
}

void CLManager::update() {
    if (world().service<Input>().getKey(Key::Back))
        world().service<SceneManager>().load("MainMenu");
}

// A level equal to the progress is open: with 3 stored, 3 opens the panel and 4 shows the notice.
// When no picture or statement is found for the level, the panel still opens and keeps what it
// showed before.
void CLManager::LevelSelecter(int level) {
    ButtonClick();
    if (savedLevel() < level) {
        log::info("Level is Locked");
        showLocked();
        return;
    }
    setActive(LevelPanel, true);
    if (LevelImage)
        if (auto* icon = at(levelIcons, level, "levelIcons", *this)) LevelImage->setSprite(*icon);
    if (instructions && Statement)
        if (auto* text = at(Statement->LevelStatements, level, "LevelStatements", *this))
            instructions->setText(*text);
    tempId = level;
    invoke(&CLManager::TextOn, 2.0f);
}

void CLManager::TextOn() {
    if (instructions) instructions->object().setActive(true);
}

// The level started is the one LevelSelecter() left in tempId, not the argument.
void CLManager::LevelSelect(int) {
    ButtonClick();
    Prefs& prefs = world().service<Prefs>();
    if (savedLevel() < tempId) {
        log::info("Level is Locked");
    } else {
        prefs.setInt(levelKey, tempId);
        if (AdvertManager* ads = AdvertManager::instance()) ads->MenuStart();
        world().service<SceneManager>().load("Loading");
    }
    if (tempId > 8) {
        prefs.setInt("Unlocked", 1);
        prefs.setInt("Unlocked1", 1);
    }
}

void CLManager::back() {
    ButtonClick();
    setActive(LevelPanel, false);
    if (instructions) instructions->object().setActive(false);
}

// Erases every preference, not just the progress, so the sound settings go too; reloading the
// scene redraws the buttons from what is left.
void CLManager::reset() {
    ButtonClick();
    world().service<Prefs>().deleteAll();
    world().service<SceneManager>().load("LevelSelector");
}

void CLManager::UnLockLevels() {
    world().service<Prefs>().setInt("SavedLevel", 24);
    world().service<SceneManager>().load("LevelSelector");
}

void CLManager::Home() {
    ButtonClick();
    world().service<SceneManager>().load("MainMenu");
}

void CLManager::ButtonClick() {
    playClick(*this, clicksound);
}

}  // namespace fd::game
