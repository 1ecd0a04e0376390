/*
 * Checks the loading screen and the timed cover by building small scenes from inline JSON or
 * loading whole ones, then stepping frames and reading the fill bar, the current scene and the
 * log. Both tests of a failed load end in the same shared check: back at the menu, one notice, no
 * completion message. FailingLoad changes only the asset folder, which it damages before the base
 * fixture is constructed.
 */
#include <gtest/gtest.h>

#include "frontend/LoadingCanvas.h"
#include "frontend/frontend_fixture.h"
#include "platform/services/notices.h"
#include "platform/ui/image.h"

namespace fd::test {
namespace {

class LoadingTest : public FrontendTest {
  protected:
    using FrontendTest::FrontendTest;
    float bar() { return named("Fill").getComponent<Image>()->fillAmount(); }
    // A failed load never stays behind the loading screen, nor passes for a finished one.
    void expectBackAtTheMenuAndTold() {
        EXPECT_EQ(engine.scenes().currentScene(), "MainMenu");
        std::vector<Notices::Notice> notices = world.service<Notices>().current();
        // Stops here on a wrong count, because the next line would index an empty list; two
        // notices for one failure are wrong as well.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].text, "The level could not be loaded");
        EXPECT_FALSE(logs.contains("loading is complete"));
        EXPECT_TRUE(logs.contains(log::Level::Error, "could not be loaded; back to the main menu"));
    }
};

// The gameplay scene's own file is damaged (not only one of its zones): none of it can load.
class FailingLoad : public LoadingTest {
  protected:
    static std::filesystem::path damagedAssets() {
        std::filesystem::path assets = copyOfShippedAssets(makeTempDir("fd-failing-load"));
        std::filesystem::path gameplay = assets / "scenes" / "gameplay.json";
        // Half the bytes leave the outermost JSON value without its closing bracket, so the parser
        // cannot accept the file.
        std::filesystem::resize_file(gameplay, std::filesystem::file_size(gameplay) / 2);
        return assets;
    }
    // The argument is evaluated before the base fixture exists, which is why damagedAssets() is
    // static and touches no member.
    FailingLoad() : LoadingTest(damagedAssets()) {}
    // Removes the folder above the asset root, so the root must lie directly inside the directory
    // made for this test. The engine still exists in this destructor's body and can be asked for
    // the path.
    ~FailingLoad() override { std::filesystem::remove_all(engine.assets().root().parent_path()); }
};

TEST_F(LoadingTest, WaitsTwoSecondsFromAPausedLevelThenFollowsTheLoad) {
    // The shipped screen loads the gameplay scene; here it loads the level selection.
    world.time().setScale(0);
    LoadResult r = engine.scenes().instantiateText(R"({"objects": [
      {"name": "Loader", "components": [{"type": "LoadingScript", "loadingObj": "#shown",
        "loadingFiller": "#fill", "sceneToLoad": "LevelSelector"}]},
      {"id": "shown", "name": "Shown", "components": [{"type": "Canvas"}], "children": [
        {"id": "fill", "name": "Fill", "components": [{"type": "RectTransform"},
          {"type": "Image", "fillAmount": 0}]}]}]})");
    ASSERT_TRUE(r.ok) << r.errors.front().text();
    step();
    // One frame must be enough to undo the pause, since a wait in game time would not end at scale
    // 0.
    EXPECT_FLOAT_EQ(world.time().scale(), 1.0f);
    // With the step above this stays just short of two seconds, so the bar must still be
    // untouched.
    run(1.9);
    EXPECT_FLOAT_EQ(bar(), 0.0f);
    std::vector<float> seen;
    // Ends when the scene change takes the bar away, or after 600 frames, so a stuck load fails
    // instead of hanging.
    for (int i = 0; i < 600 && world.findObject("Fill"); ++i) {
        step();
        // The step may itself have replaced the scene, and bar() needs the object to be there.
        if (world.findObject("Fill")) seen.push_back(bar());
    }
    ASSERT_FALSE(seen.empty());
    // Progress stays under 0.9 and then jumps to full: 0.85 and 1 pass, 0.95 fails.
    for (float f : seen)
        EXPECT_TRUE(f < 0.9f || f == 1.0f) << f;
    EXPECT_EQ(engine.scenes().currentScene(), "LevelSelector");
    EXPECT_TRUE(logs.contains("loading is complete"));
}

TEST_F(LoadingTest, AnUnknownGameplaySceneGoesBackToTheMainMenuWithANotice) {
    LoadResult r = engine.scenes().instantiateText(R"({"objects": [
      {"name": "Loader", "components": [{"type": "LoadingScript", "loadingFiller": "#fill",
        "sceneToLoad": "NoSuchScene"}]},
      {"id": "fill", "name": "Fill", "components": [{"type": "Image", "fillAmount": 0.3}]}]})");
    ASSERT_TRUE(r.ok);
    run(1.9);
    // The bar began at 0.3 rather than 0, so the unchanged value shows that nothing wrote to it
    // during the wait.
    EXPECT_FLOAT_EQ(bar(), 0.3f);
    run(1);
    EXPECT_TRUE(logs.contains(log::Level::Error, "unknown scene 'NoSuchScene'"));
    expectBackAtTheMenuAndTold();
}

TEST_F(FailingLoad, ADamagedGameplaySceneGoesBackToTheMainMenuWithANotice) {
    load("Loading");
    for (int i = 0; i < 600 && engine.scenes().currentScene() == "Loading"; ++i)
        step();
    EXPECT_TRUE(logs.contains(log::Level::Error, "scene 'Gameplay' not loaded"));
    EXPECT_TRUE(logs.contains(log::Level::Error, "scenes/gameplay.json:"));
    expectBackAtTheMenuAndTold();
}

TEST_F(LoadingTest, ReplacingTheScreenSwapsTheBannerBack) {
    load("MainMenu");  // brings the ad manager
    step(5);
    load("Loading");
    run(0.5);
    // Drops what the loading screen itself caused, so the check below sees only events from the
    // replacement.
    bannerKit.clearEvents();
    // Half a second is well inside the two-second wait, so the screen is replaced before it moves
    // on by itself.
    engine.scenes().loadNow("LevelSelector");
    EXPECT_FALSE(bannerKit.events().empty());  // the rectangle banner hides, the top one shows
}

TEST_F(LoadingTest, TheCoverBarFillsInTenSecondsThenSwapsCanvases) {
    world.time().setScale(0);
    LoadResult r = engine.scenes().instantiateText(R"({"objects": [
      {"name": "Cover", "components": [{"type": "LoadingCanvas", "ThisCanvas": "#this",
        "MainCanvas": "#main", "FillImage": "#fill"}]},
      {"id": "this", "name": "This"}, {"id": "main", "name": "Main"},
      {"id": "fill", "name": "Fill", "components": [{"type": "Image", "fillAmount": 0.5}]}]})");
    ASSERT_TRUE(r.ok);
    step();
    EXPECT_FLOAT_EQ(world.time().scale(), 1.0f);
    // The object is in the scene text, so not finding it means that the cover has switched it off.
    EXPECT_FALSE(world.findObject("Main"));
    run(9.9);
    EXPECT_TRUE(world.findObject("This"));
    // Brings the total from just under 10 s to just over it, which pins the swap between the two
    // checks.
    run(0.2);
    EXPECT_FALSE(world.findObject("This"));
    EXPECT_TRUE(world.findObject("Main"));
}

}  // namespace
}  // namespace fd::test
