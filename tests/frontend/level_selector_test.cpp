/*
 * Loads the level selector with a chosen stored progress and checks what the row of forty levels
 * shows and where its buttons lead. Progress has to be stored before the scene is loaded, since
 * the scene reads it while starting. Some checks call the selector's manager directly, and others
 * tap the widgets on screen.
 */
#include <gtest/gtest.h>

#include "frontend/CLManager.h"
#include "frontend/frontend_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_bar.h"

namespace fd::test {
namespace {

class LevelSelectorTest : public FrontendTest {
  protected:
    void openAt(int progress) {
        prefs().setInt("SavedLevel", progress);
        load("LevelSelector");
    }
    std::string iconOf(int i) {
        return named("Level " + std::to_string(i)).getComponent<Image>()->sprite()->name;
    }
    // Relies on the lock marker being the button's first child; reordering the children would
    // break this check.
    bool locked(int i) { return named("Level " + std::to_string(i)).child(0)->activeSelf(); }
    bool won(int i) { return named("Level " + std::to_string(i)).findChild("Won")->activeSelf(); }
    game::CLManager& manager() { return *world.findByType<game::CLManager>(); }
};

TEST_F(LevelSelectorTest, TheRowShowsProgress) {
    // What the row must show for one stored progress; lastOpen is the highest level that can be
    // played.
    struct Case {
        int progress;
        float scroll;
        int lastOpen;
        double markersAfter;  // seconds until the lock markers show
    };
    // The scroll value is progress / 40, so 39 gives 0.975. Progress 40 means that every level is
    // won, and lastOpen stays at 39 because the row ends there.
    for (Case c : {Case{0, 0.0f, 0, 1.2}, Case{20, 0.5f, 20, 0.0}, Case{39, 0.975f, 39, 0.0},
                   Case{40, 1.0f, 39, 0.0}}) {
        SCOPED_TRACE(c.progress);
        openAt(c.progress);
        EXPECT_FLOAT_EQ(named("Scroll Bar").getComponent<ScrollBar>()->value(), c.scroll);
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(iconOf(i), i <= c.lastOpen ? "level_" + std::to_string(i) : "level_locked");
        for (int i = c.lastOpen + 1; i < 40; ++i)
            EXPECT_FALSE(locked(i));
        // Stops 0.05 s short of the expected moment; the 0.1 s below then crosses it, so for 1.2 s
        // the markers are checked at about 1.15 and 1.25 s.
        if (c.markersAfter > 0) run(c.markersAfter - 0.05);
        for (int i = c.lastOpen + 1; i < 40; ++i)
            EXPECT_FALSE(locked(i));
        run(0.1);
        step();
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(locked(i), i > c.lastOpen) << "level " << i;
            EXPECT_EQ(won(i), i < c.progress) << "level " << i;
        }
        // Each case loads the scene anew, so the old row must not be left for the lookups by name.
        world.clearScene();
    }
}

TEST_F(LevelSelectorTest, ALockedLevelIsRefusedWithANoticeOnScreen) {
    openAt(3);
    manager().LevelSelecter(10);
    EXPECT_TRUE(logs.contains("Level is Locked"));
    EXPECT_EQ(world.findObject("Level Panel"), nullptr);
    ASSERT_TRUE(manager().LockedNotice->activeSelf());
    run(1.6);
    EXPECT_FALSE(manager().LockedNotice->activeSelf()) << "the notice stays only a moment";
}

TEST_F(LevelSelectorTest, TheBackButtonGoesToTheMainMenu) {
    openAt(3);
    tap("Main Menu");
    step();
    EXPECT_EQ(engine.scenes().currentScene(), "MainMenu");
}

TEST_F(LevelSelectorTest, PlayingLevelTwelveStoresItAndLoadsTheLoadingScreen) {
    // The kit gets an ad for this unit before the scene starts, so that the ad manager's loading
    // has something to find.
    bannerKit.fill(game::AdsUnits::ADS_INTERSTITIAL_ID_LOW);
    openAt(20);
    step(10);  // the ad manager loads its interstitials
    manager().LevelSelecter(12);
    EXPECT_TRUE(world.findObject("Level Panel"));
    EXPECT_EQ(named("Picture").getComponent<Image>()->sprite()->name, "level_12");
    EXPECT_FALSE(world.findObject("Statement"));
    // The statement appears only after a pause of about two seconds, and the Play button is tapped
    // after that.
    run(2.1);
    EXPECT_TRUE(world.findObject("Statement"));
    // Drops the loading events, so an interstitial shown from here on was caused by the tap on
    // Play.
    bannerKit.clearEvents();
    tap("Play");
    EXPECT_EQ(prefs().getInt("Level"), 12);
    EXPECT_EQ(prefs().getInt("Unlocked"), 1);
    EXPECT_EQ(prefs().getInt("Unlocked1"), 1);
    EXPECT_FALSE(bannerKit.eventsStartingWith("interstitial show").empty());
    EXPECT_EQ(engine.scenes().currentScene(), "Loading");
}

TEST_F(LevelSelectorTest, TheBackKeyReturnsToTheMenu) {
    openAt(5);
    input().scripted().setKey(Key::Back, true);
    step(2);
    EXPECT_EQ(engine.scenes().currentScene(), "MainMenu");
}

TEST_F(LevelSelectorTest, AnOpenLevelButtonOnScreenOpensItsPanel) {
    openAt(2);
    tap("Level 1");
    EXPECT_TRUE(world.findObject("Level Panel"));
    tap("Back");
    EXPECT_FALSE(world.findObject("Level Panel"));
}

}  // namespace
}  // namespace fd::test
