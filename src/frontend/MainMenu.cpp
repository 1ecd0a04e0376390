/*
 * Runs the main menu: its buttons lead to the level selection, the sound settings, the advert
 * manager's rating and more-games calls, and the exit question. The preference "FirstAtMenu"
 * steers it. While that is 0, start() hides the play button and points the player to the settings,
 * and closing the settings brings the full menu back and stores 1. The exit question blocks the
 * main canvas through its canvas group until it is answered with no.
 */
#include "frontend/MainMenu.h"

#include "ads/AdvertManager.h"
#include "common/click_sound.h"
#include "common/config.h"
#include "common/lists.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/app_control.h"
#include "platform/ui/canvas_group.h"

namespace fd::game {

void MainMenu::describe(Describe<MainMenu>& d) {
    d.field("MainCanvas", &MainMenu::MainCanvas);
    d.field("MainPanel", &MainMenu::MainPanel);
    d.field("ExitCanvas", &MainMenu::ExitCanvas);
    d.field("SettingCanvas", &MainMenu::SettingCanvas);
    d.field("fader", &MainMenu::fader);
    d.field("clicksound", &MainMenu::clicksound);
    d.field("Play", &MainMenu::Play);
    d.field("setting", &MainMenu::setting);
    d.field("rateUs", &MainMenu::rateUs);
    d.field("moreGames", &MainMenu::moreGames);
    d.field("PlayT", &MainMenu::PlayT);
    d.field("SettingT", &MainMenu::SettingT);
    d.op("PlayLevel", &MainMenu::PlayLevel);
    d.op("OpenSetting", &MainMenu::OpenSetting);
    d.op("CloseSetting", &MainMenu::CloseSetting);
    d.op("RateUs", &MainMenu::RateUs);
    d.op("More", &MainMenu::More);
    d.op("ShowExitCanvas", &MainMenu::ShowExitCanvas);
    d.op("NOExit", &MainMenu::NOExit);
    d.op("YesExit", &MainMenu::YesExit);
    d.op("Reset", &MainMenu::Reset);
    d.op("reset", &MainMenu::reset);
    d.op("ButtonClick", &MainMenu::ButtonClick);
}

// The fader routine and the banner come before the first-launch check because they belong to every
// visit; the early return skips only firstLaunch().
void MainMenu::start() {
    world().time().setScale(1);
    startRoutine(PlayCortine());
    if (AdvertManager* ads = AdvertManager::instance()) ads->ShowBanner();
    if (world().service<Prefs>().getInt("FirstAtMenu") != 0) return;
    firstLaunch();
}

// The fader covers the menu for three seconds, then goes.
Routine MainMenu::PlayCortine() {
    co_await wait(3);
    setActive(fader, false);
}

// Leaves the settings button as the way forward and switches the button sounds on. "FirstAtMenu"
// stays 0 here, so a player who quits before closing the settings gets the same path at the next
// start.
void MainMenu::firstLaunch() {
    if (Play) Play->object().setActive(false);
    askForAttention(true);
    setMenuButtonsReady(false);
    if (MainPanel) MainPanel->setEnabled(false);
    setActive(SettingT, true);
    world().service<Prefs>().setInt("SoundOnPref", 1);
}

// Undoes firstLaunch() step by step, so a change to one of them needs its counterpart in the
// other. It runs each time the settings close; the check on "FirstAtMenu" makes the later calls do
// nothing.
void MainMenu::completeFirstLaunch() {
    Prefs& prefs = world().service<Prefs>();
    if (prefs.getInt("FirstAtMenu") != 0) return;
    if (Play) Play->object().setActive(true);
    askForAttention(false);
    setMenuButtonsReady(true);
    if (MainPanel) MainPanel->setEnabled(true);
    setActive(PlayT, true);
    prefs.setInt("FirstAtMenu", 1);
}

// The settings button's attention animation, on while the sound has never been set up.
void MainMenu::askForAttention(bool on) {
    if (!setting) return;
    if (auto* attention = setting->object().getComponent<Animator>())
        attention->setBool("move", on);
    else
        configError(*this, "the settings button has no animator for its \"move\" animation");
}

void MainMenu::setMenuButtonsReady(bool ready) {
    if (rateUs) rateUs->setInteractable(ready);
    if (moreGames) moreGames->setInteractable(ready);
}

void MainMenu::update() {
    if (!world().service<Input>().getKey(Key::Back)) return;
    // The question opens only while its canvas is off, so the back key neither replays the click
    // nor opens it again while it is up.
    if (ExitCanvas && !ExitCanvas->object().activeSelf()) ShowExitCanvas();
}

void MainMenu::PlayLevel() {
    ButtonClick();
    world().service<SceneManager>().load("LevelSelector");
}

void MainMenu::OpenSetting() {
    ButtonClick();
    if (SettingCanvas) SettingCanvas->object().setActive(true);
    setActive(SettingT, false);
}

void MainMenu::CloseSetting() {
    ButtonClick();
    if (SettingCanvas) SettingCanvas->object().setActive(false);
    completeFirstLaunch();
}

void MainMenu::RateUs() {
    ButtonClick();
    if (AdvertManager* ads = AdvertManager::instance()) ads->RateUs();
}

void MainMenu::More() {
    ButtonClick();
    if (AdvertManager* ads = AdvertManager::instance()) ads->MoreGames();
}

void MainMenu::ShowExitCanvas() {
    ButtonClick();
    if (ExitCanvas) ExitCanvas->object().setActive(true);
    setMainCanvasInteractable(false);
}

void MainMenu::NOExit() {
    ButtonClick();
    if (ExitCanvas) ExitCanvas->object().setActive(false);
    setMainCanvasInteractable(true);
}

// Works on the canvas group beside the canvas, so one switch covers the whole menu; without a
// group the error is reported and the menu stays usable behind the question.
void MainMenu::setMainCanvasInteractable(bool on) {
    Canvas* canvas = required(MainCanvas, "MainCanvas", *this);
    if (!canvas) return;
    if (auto* group = canvas->object().getComponent<CanvasGroup>())
        group->setInteractable(on);
    else
        configError(*this, "MainCanvas has no canvas group");
}

void MainMenu::YesExit() {
    ButtonClick();
    world().service<AppControl>().quit();
}

// Clears the preferences but leaves the menu on screen as it is, unlike reset() below, which loads
// the menu again so that start() runs on the emptied preferences.
void MainMenu::Reset() {
    ButtonClick();
    world().service<Prefs>().deleteAll();
}

void MainMenu::reset() {
    world().service<Prefs>().deleteAll();
    world().service<SceneManager>().load("MainMenu");
}

void MainMenu::ButtonClick() {
    playClick(*this, clicksound);
}

}  // namespace fd::game
