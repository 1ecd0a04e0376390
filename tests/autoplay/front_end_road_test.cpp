#include <gtest/gtest.h>

#include "app/autoplay/bot.h"
#include "level/GameManager.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

// The road a player takes into a level and out of it: the menu, the level selection, the loading
// screen, the level's success panel and the next level stored, all through the interface.
class FrontEndRoad : public GameFixture {
  protected:
    FrontEndRoad() { world.service<Ui>().setScreenSize({1280, 720}); }
    Object* shown(const std::string& name) { return world.findObject(name); }
    // Presses the widget as a finger would, once it is shown; steps frames meanwhile.
    void press(const std::string& name, double within = 10.0) {
        for (double t = 0; t < within; t += kFrame) {
            if (Object* o = shown(name)) {
                world.service<Ui>().tap(*o);
                step();
                return;
            }
            step();
        }
        FAIL() << "'" << name << "' never showed (scene '" << engine.scenes().currentScene()
               << "')";
    }
    // The bot plays the level on screen through the same interface, up to its success.
    bool botWins(int level) {
        Bot player(engine, planFor(level));
        for (double t = 0; t < 300 && !player.won(); t += kFrame) {
            player.act();
            step();
        }
        EXPECT_TRUE(player.won()) << player.status();
        return player.won();
    }
    void waitForScene(const std::string& scene, double within = 20.0) {
        for (double t = 0; t < within && engine.scenes().currentScene() != scene; t += kFrame)
            step();
        ASSERT_EQ(engine.scenes().currentScene(), scene);
    }
};

TEST_F(FrontEndRoad, MenuToLevelThreeAndOn) {
    Prefs& prefs = world.service<Prefs>();
    prefs.setInt("FirstAtMenu", 1);
    prefs.setInt("SavedLevel", 3);
    ASSERT_TRUE(engine.scenes().loadNow("MainMenu").ok);
    run(3.1);
    press("Play");
    waitForScene("LevelSelector");
    step(2);
    press("Level 3");
    press("Play");
    EXPECT_EQ(prefs.getInt("Level"), 3);
    waitForScene("Loading");
    waitForScene("Gameplay");
    step();  // the game manager starts and reads the stored level
    auto* gm = world.findByType<game::GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->Level, 3);

    ASSERT_TRUE(botWins(3));
    press("NextLevel");
    EXPECT_EQ(prefs.getInt("Level"), 4);
    EXPECT_GE(prefs.getInt("SavedLevel"), 4);
    waitForScene("Loading");
}

// A new install starts at level 0: its opening flights play before the instructions appear.
TEST_F(FrontEndRoad, MenuToLevelZeroShowsTheFlightBeforeTheInstructions) {
    Prefs& prefs = world.service<Prefs>();
    prefs.setInt("FirstAtMenu", 1);
    ASSERT_TRUE(engine.scenes().loadNow("MainMenu").ok);
    run(3.1);
    press("Play");
    waitForScene("LevelSelector");
    step(2);
    press("Level 0");
    press("Play");
    waitForScene("Gameplay");
    step();
    auto* gm = world.findByType<game::GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->Level, 0);

    auto shown = [](const Ref<Object>& o) { return o && o->activeInHierarchy(); };
    Object& skip = gm->CutSceneSkipButton->object();
    double flying = 0.0;
    for (double t = 0; t < 60 && !shown(gm->Instruction); t += kFrame) {
        if (skip.activeInHierarchy()) {
            flying += kFrame;
            EXPECT_FALSE(shown(gm->MainCamera)) << "the play camera waits for the flight";
        }
        step();
    }
    ASSERT_TRUE(shown(gm->Instruction)) << "the instructions never came";
    EXPECT_GT(flying, 15.0) << "three chained flights, watched to their end";
    EXPECT_FALSE(skip.activeInHierarchy());
    EXPECT_TRUE(shown(gm->MainCamera));

    botWins(0);
}

// A new install: nothing stored. The menu leads through the sound set-up before it offers play;
// the level selection opens level 0 alone; level 0 is played to its success panel, and from
// there the next level is open.
TEST_F(FrontEndRoad, FromANewInstallToTheFirstLevel) {
    Prefs& prefs = world.service<Prefs>();
    for (const char* key : {"FirstAtMenu", "SavedLevel", "Level", "SoundOnPref", "MusicOnPref"})
        ASSERT_FALSE(prefs.hasKey(key)) << key << " is stored before the first launch";
    ASSERT_TRUE(engine.scenes().loadNow("MainMenu").ok);
    run(3.1);
    EXPECT_EQ(shown("Play"), nullptr) << "play is offered before the sound is set up";
    press("Settings");
    ASSERT_NE(shown("Sound Settings"), nullptr);
    press("Button Sounds");  // sounds off, then on again
    press("Button Sounds");
    EXPECT_EQ(prefs.getInt("SoundOnPref"), 1);
    press("Close");
    EXPECT_EQ(prefs.getInt("FirstAtMenu"), 1);
    press("Play");
    waitForScene("LevelSelector");
    run(1.3);  // the lock markers show
    auto locked = [&](int level) {
        return shown("Level " + std::to_string(level))->child(0)->activeSelf();
    };
    EXPECT_FALSE(locked(0));
    for (int level = 1; level < 40; ++level)
        EXPECT_TRUE(locked(level)) << "level " << level << " is open on a new install";
    press("Level 1");
    EXPECT_EQ(shown("Level Panel"), nullptr) << "a locked level opened its panel";
    press("Level 0");
    press("Play");
    EXPECT_EQ(prefs.getInt("Level"), 0);
    waitForScene("Loading");
    waitForScene("Gameplay");
    step();
    auto* gm = world.findByType<game::GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->Level, 0);

    ASSERT_TRUE(botWins(0));
    ASSERT_NE(shown("Success"), nullptr) << "no success panel";
    press("NextLevel");
    EXPECT_EQ(prefs.getInt("Level"), 1);
    EXPECT_EQ(prefs.getInt("SavedLevel"), 1);
    waitForScene("Loading");
    // Back at the level selection later, level 1 stands open and level 2 is still locked.
    ASSERT_TRUE(engine.scenes().loadNow("LevelSelector").ok);
    run(1.3);
    EXPECT_FALSE(locked(0));
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(locked(2));
}

// The last day: level 39 played to its end shows the final panel, not the success panel, and
// its home button records the whole game and goes back to the menu, from which the level
// selection opens again with every level playable.
TEST_F(FrontEndRoad, TheLastLevelEndsOnTheFinalPanelAndItsWayHome) {
    Prefs& prefs = world.service<Prefs>();
    prefs.setInt("FirstAtMenu", 1);
    prefs.setInt("SavedLevel", 39);
    prefs.setInt("Level", 39);
    ASSERT_TRUE(engine.scenes().loadNow("Loading").ok);
    waitForScene("Gameplay");
    step();
    auto* gm = world.findByType<game::GameManager>();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->Level, 39);

    ASSERT_TRUE(botWins(39));
    run(1.5);
    auto shownNow = [](const Ref<Object>& o) { return o && o->activeInHierarchy(); };
    EXPECT_TRUE(shownNow(gm->WinEnd));
    EXPECT_TRUE(gm->WinEndText && gm->WinEndText->object().activeInHierarchy());
    EXPECT_FALSE(shownNow(gm->Win)) << "the last level showed the ordinary success panel";

    press("HomeSuccess");
    EXPECT_EQ(prefs.getInt("SavedLevel"), 40);
    waitForScene("MainMenu");
    run(3.1);
    press("Play");
    waitForScene("LevelSelector");
    run(1.3);
    for (int level : {0, 20, 39})
        EXPECT_FALSE(shown("Level " + std::to_string(level))->child(0)->activeSelf())
            << "level " << level << " is locked after the whole game";
}

}  // namespace
}  // namespace fd::test
