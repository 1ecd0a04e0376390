/*
 * Plays the main menu through taps, the back key and a few direct calls, and reads the outcome
 * from stored preferences, active objects, the click count and recorded platform calls. Tests
 * about a returning player store FirstAtMenu as 1 before openMenu(), because otherwise the menu
 * comes up in its first-launch form with Play hidden. openMenu() also waits out the cover, so
 * later taps meet the menu itself.
 */
#include <gtest/gtest.h>

#include "frontend/MainMenu.h"
#include "frontend/frontend_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/services/app_control.h"
#include "platform/services/share_bridge.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/toggle.h"

namespace fd::test {
namespace {

class MainMenuTest : public FrontendTest {
  protected:
    void openMenu() {
        load("MainMenu");
        run(3.1);  // the opening cover lifts after 3 s
    }
    // Relies on findObject() passing over inactive objects, so a hidden object and a missing one
    // both give false.
    bool active(const std::string& name) { return world.findObject(name) != nullptr; }
};

TEST_F(MainMenuTest, FirstLaunchLeadsThroughTheSoundSettings) {
    openMenu();
    EXPECT_FALSE(active("Play"));
    // Nothing in this test has stored these two values; opening the menu for the first time writes
    // them as defaults.
    EXPECT_EQ(prefs().getInt("SoundOnPref"), 1);
    EXPECT_FLOAT_EQ(prefs().getFloat("MusicOnPref"), 0.2f);
    EXPECT_TRUE(active("Settings Hint"));
    // Takes the maximum over 60 frames because a pulse changes the width with time, and a single
    // frame could catch the button at rest.
    auto widestSettingsButton = [&] {
        float widest = 0;
        for (int frame = 0; frame < 60; ++frame, step())
            widest = std::max(widest, world.service<Ui>().screenRect(named("Settings")).size().x);
        return widest;
    };
    // The resting width is 210, so some frame must exceed 1.08 * 210 = 226.8.
    EXPECT_GT(widestSettingsButton(), 1.08f * 210) << "the settings button does not pulse";
    // Until the settings have been visited these two buttons must do nothing: no page opened and
    // no store address logged. The same tap on Rate works further down.
    tap("Rate");
    tap("More Games");
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(logs.contains("market://"));

    tap("Settings");
    EXPECT_TRUE(active("Sound Settings"));
    EXPECT_FALSE(active("Settings Hint"));
    tap("Close");
    EXPECT_FALSE(active("Sound Settings"));
    EXPECT_TRUE(active("Play"));
    EXPECT_TRUE(active("Play Hint"));
    // Closing the settings, not opening them, is checked to have ended the first visit; the same
    // step brings Play out.
    EXPECT_EQ(prefs().getInt("FirstAtMenu"), 1);
    run(0.5);
    // The widest of 60 frames equals the resting width, so no sampled frame grew beyond it.
    EXPECT_FLOAT_EQ(widestSettingsButton(), 210) << "it pulses on after the first visit";
    tap("Rate");
    EXPECT_TRUE(logs.contains("market://details?id="));
    tap("Play");
    EXPECT_EQ(engine.scenes().currentScene(), "LevelSelector");
}

TEST_F(MainMenuTest, SoundEffectsOffSilenceTheMenuButNotTheSettingsClicks) {
    prefs().setInt("FirstAtMenu", 1);
    prefs().setInt("SoundOnPref", 7);  // anything but 1 is off
    openMenu();
    // The click count is compared with this starting value, so clicks from opening the menu do not
    // matter.
    int before = clicksPlayed();
    tap("Settings");
    EXPECT_EQ(clicksPlayed(), before);
    // Opening the panel sets its toggle to the stored state: a change that stores 0.
    EXPECT_EQ(prefs().getInt("SoundOnPref"), 0);
    tap("Button Sounds");
    EXPECT_EQ(prefs().getInt("SoundOnPref"), 1);
    EXPECT_EQ(clicksPlayed(), before + 1);  // the settings click, whatever the switch said
    tap("Close");
    EXPECT_EQ(clicksPlayed(), before + 2);  // menu clicks sound again
}

TEST_F(MainMenuTest, TheVolumeBarStoresAndAppliesTheMusicVolume) {
    prefs().setInt("FirstAtMenu", 1);
    openMenu();
    tap("Settings");
    auto& bar = *named("Music Volume").getComponent<ScrollBar>();
    bar.setValue(0.7f);
    EXPECT_FLOAT_EQ(prefs().getFloat("MusicOnPref"), 0.7f);
    // The preference must be written within setValue() itself, while the audio source is given one
    // frame to follow.
    step();
    auto& music = *named("Music").getComponent<AudioSource>();
    EXPECT_FLOAT_EQ(music.volume(), 0.7f);
}

// A later launch: the bar opens where the music plays, and putting it there stores nothing.
TEST_F(MainMenuTest, AfterARestartTheVolumeBarShowsTheStoredVolume) {
    prefs().setInt("FirstAtMenu", 1);
    prefs().setFloat("MusicOnPref", 0.95f);
    openMenu();
    // Passing true includes inactive objects: the bar sits in the closed settings panel, where a
    // lookup of active objects would miss it.
    std::vector<ScrollBar*> bars = world.findAllByType<ScrollBar>(true);
    ASSERT_EQ(bars.size(), 1u);
    int changes = 0;
    // Attached before the panel opens, so a change raised while the bar is being set to the stored
    // volume would be counted.
    bars[0]->addListener([&](float) { ++changes; });
    tap("Settings");
    EXPECT_FLOAT_EQ(bars[0]->value(), 0.95f);
    EXPECT_EQ(changes, 0);
    EXPECT_FLOAT_EQ(named("Music").getComponent<AudioSource>()->volume(), 0.95f);
    EXPECT_FLOAT_EQ(prefs().getFloat("MusicOnPref"), 0.95f);
}

TEST_F(MainMenuTest, TheBackKeyAsksBeforeQuitting) {
    prefs().setInt("FirstAtMenu", 1);
    openMenu();
    auto& group = *named("Main Canvas").getComponent<CanvasGroup>();
    input().scripted().setKey(Key::Back, true);
    // The key stays down for three frames, so the question must stay open under a held key and not
    // close again.
    step(3);
    EXPECT_TRUE(active("Exit Question"));
    EXPECT_FALSE(group.interactable());
    // Released before the answer, so that setting the key again below counts as a new press.
    input().scripted().setKey(Key::Back, false);
    tap("No");
    EXPECT_FALSE(active("Exit Question"));
    EXPECT_TRUE(group.interactable());
    input().scripted().setKey(Key::Back, true);
    step();
    input().scripted().setKey(Key::Back, false);
    tap("Yes");
    EXPECT_TRUE(world.service<AppControl>().quitRequested());
}

// Two methods differ only in the case of their first letter. Reset() clears the saved level and
// leaves the menu as it is, while reset() also brings the scene back in its first-launch state.
TEST_F(MainMenuTest, ResetKeepsTheMenuWhileResetReloadsItFresh) {
    prefs().setInt("FirstAtMenu", 1);
    prefs().setInt("SavedLevel", 12);
    openMenu();
    auto& menu = *world.findByType<game::MainMenu>();
    menu.Reset();
    EXPECT_FALSE(prefs().hasKey("SavedLevel"));
    step();
    EXPECT_TRUE(active("Play"));

    // Stored again so that its absence afterwards is the work of reset(), whatever Reset() did to
    // it.
    prefs().setInt("FirstAtMenu", 1);
    world.findByType<game::MainMenu>()->reset();
    EXPECT_FALSE(prefs().hasKey("FirstAtMenu"));
    step(2);
    EXPECT_EQ(engine.scenes().currentScene(), "MainMenu");
    EXPECT_FALSE(active("Play"));  // first-launch state again
}

TEST_F(MainMenuTest, ShareSendsTheIntentTwoFrameEndsAfterThePress) {
    prefs().setInt("FirstAtMenu", 1);
    openMenu();
    auto& bridge = world.service<ShareBridge>();
    std::string copied;
    bridge.setClipboard([&](const std::string& text) { copied = text; });
    // Pressed through Ui directly so that the frames are counted here: no call right after the
    // press, none after one frame, some after two.
    world.service<Ui>().tap(named("Share"));
    EXPECT_TRUE(bridge.calls().empty());
    step();
    EXPECT_TRUE(bridge.calls().empty());
    step();
    ASSERT_FALSE(bridge.calls().empty());
    std::vector<std::string> order;
    // Labels a call with its second argument if it has one, else with its first, so a constructor
    // shows its class and the others show the field or method name.
    for (auto& c : bridge.calls())
        order.push_back(c.call + " " + (c.args.size() > 1 ? c.args[1] : c.args[0]));
    EXPECT_EQ(order,
              (std::vector<std::string>{
                  "new android.content.Intent", "getStatic ACTION_SEND", "call setAction",
                  "call setType", "getStatic EXTRA_SUBJECT", "call putExtra",
                  "getStatic EXTRA_TITLE", "call putExtra", "getStatic EXTRA_TEXT", "call putExtra",
                  "getStatic currentActivity", "callStatic createChooser", "call startActivity"}));
    EXPECT_NE(copied.find("details?id=" + game::AdsUnits::GAME_BUNDLE_ID), std::string::npos);
}

TEST_F(MainMenuTest, TheMenuCameraCirclesTheHouseAtTwentyDegreesASecond) {
    openMenu();
    Object& camera = named("Menu Camera");
    Object& house = named("House");
    // Leaves out the height, so that only the turn about the vertical axis is measured.
    auto flat = [&] {
        vec3 d = camera.position() - house.position();
        return vec3(d.x, 0, d.z);
    };
    vec3 before = flat();
    run(1.0);
    vec3 after = flat();
    // The sign counts too: circling the other way would give about -20 and fail.
    EXPECT_NEAR(signedAngle(before, after, {0, 1, 0}), 20.0f, 0.5f);
    world.time().setScale(0);
    vec3 paused = camera.position();
    run(1.0);
    // Exact equality holds only if the camera moves by scaled time, which stands still at scale 0.
    EXPECT_EQ(camera.position(), paused);
}

}  // namespace
}  // namespace fd::test
