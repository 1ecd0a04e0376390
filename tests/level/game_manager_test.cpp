/*
 * Tests the game manager through a whole level: choosing the zone, typing the instructions,
 * switching controls, pausing, winning, failing and leaving. A test either calls start with a
 * level or, when it must change the scene first, stores the level, calls build, makes its changes
 * and then calls enterScene and step. It then calls the manager's methods and watches panels,
 * cameras, time scale, stored progress and the events of the banner kit. Tests that go through
 * several levels destroy the root and step once between rounds, because a destroy takes effect at
 * the end of a frame.
 */
#include "cutscenes/EyeCutScene.h"
#include "support/spine_scene.h"

namespace fd::test {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

class GameManagerTest : public SpineTest {};

TEST_F(GameManagerTest, SceneStartPlaysOnlyTheStoredZoneAndSetsItUp) {
    world.time().setScale(0.0f);  // left over from the previous scene
    start(12);

    // A scale left at 0 would hold up whatever waits on scaled time, so entering the scene has to
    // put it back to 1.
    EXPECT_EQ(world.time().scale(), 1.0f);
    EXPECT_EQ(gm->Level, 12);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(shown(gm->LevelZones[i]), i == 12) << "zone " << i;
    // PlayerPosition refers to the chosen zone's LevelEnbalesDisables; it stays empty when no zone
    // can be played.
    EXPECT_EQ(gm->PlayerPosition.get(), zones[12]);
    for (auto& o : gm->PlayModeGUI)
        EXPECT_FALSE(shown(o));
    for (auto& o : gm->CharacterGUI)
        EXPECT_FALSE(shown(o));
    EXPECT_FALSE(minimapShown());
    // The set-up ran after the zone was chosen: the father stands on zone 12's spawn point.
    EXPECT_EQ(gm->Player.get(), father);
    EXPECT_TRUE(father->activeInHierarchy());
    EXPECT_EQ(father->position(), gm->LevelZones[12]->child(0)->position());
    EXPECT_EQ(gm->Map->getComponent<Minimap>()->followed(), father);
    // The zone does not ask for instructions: nothing else happens.
    run(4.0);
    EXPECT_FALSE(shown(gm->Instruction));
}

TEST_F(GameManagerTest, FreshInstallPlaysZoneZero) {
    // No level is stored before the scene is built, so the missing value has to read as level 0.
    build();
    enterScene();
    step();
    EXPECT_EQ(gm->Level, 0);
    EXPECT_TRUE(shown(gm->LevelZones[0]));
}

TEST_F(GameManagerTest, OpeningViewFadesOutInAboutHundredFrames) {
    start(3);
    EXPECT_TRUE(shown(gm->StartView->object()));
    EXPECT_GT(alpha(gm->StartView), 0.95f);
    int frames = 0;
    // The limit of 200 frames turns a view that never fades into a failed count and not an endless
    // loop.
    while (gm->StartView->object().activeSelf() && frames < 200) {
        step();
        ++frames;
    }
    EXPECT_NEAR(frames, 100, 3);
    EXPECT_EQ(alpha(gm->StartView), 0.0f);
}

// After the last level "Level" holds 40; other values come from a damaged store.
TEST_F(GameManagerTest, StoredLevelWithoutZoneGoesToLevelSelectionAndKeepsProgress) {
    // Zones run from 0 to 39, so 40 is the first value past the end; -1 and 1000 try both sides
    // far from the normal case.
    for (int stored : {40, -1, 1000}) {
        SCOPED_TRACE(stored);
        prefs.setInt("SavedLevel", 40);
        prefs.setInt("Level", stored);
        build();
        world.keepAcrossLoads(*root);  // to look at it after the selection has loaded
        enterScene();
        step();
        for (auto& zone : gm->LevelZones)
            EXPECT_FALSE(zone->activeSelf());
        EXPECT_TRUE(logs.contains(log::Level::Warning, "has no zone"));
        EXPECT_EQ(scenes.currentScene(), "LevelSelector");
        EXPECT_EQ(prefs.getInt("SavedLevel"), 40);
        EXPECT_EQ(prefs.getInt("Level"), stored);
        // The root was kept across scene loads, so no load removes it and it has to be destroyed
        // by hand.
        world.destroy(*root);
        logs.clear();
        step();
        // Leaves the level selection again, so that the next round's check of the current scene
        // cannot pass on the result of this one.
        scenes.loadNow("MainMenu");
    }
}

TEST_F(GameManagerTest, ZoneListShorterThanTheLevelIsTreatedAsNoZone) {
    prefs.setInt("Level", 5);
    // Three zones have the indexes 0 to 2. Level 5 would be valid in the full list, so the check
    // must use the real length of the list and not a fixed 40.
    build(/*zoneCount=*/3);
    world.keepAcrossLoads(*root);
    enterScene();
    step();
    EXPECT_EQ(scenes.currentScene(), "LevelSelector");
    EXPECT_FALSE(gm->PlayerPosition);
}

TEST_F(GameManagerTest, ZoneWithoutItsComponentIsLoggedAndGoesToLevelSelection) {
    // Two ways to lack the component: the list entry itself is null, or the zone object is there
    // but its component has been destroyed. Both must end in the same error and the same scene.
    for (bool unset : {true, false}) {
        SCOPED_TRACE(unset);
        prefs.setInt("Level", 2);
        build();
        if (unset)
            gm->LevelZones[2] = nullptr;
        else {
            world.destroy(*zones[2]);
            step();  // a destroy takes effect at the end of a frame
        }
        world.keepAcrossLoads(*root);
        enterScene();
        step();
        EXPECT_TRUE(
            logs.contains(log::Level::Error, "zone of level 2 has no LevelEnbalesDisables"));
        EXPECT_EQ(scenes.currentScene(), "LevelSelector");
        EXPECT_FALSE(gm->PlayerPosition);
        gm->Chatting();  // no zone to talk in: logged, nothing shown
        EXPECT_FALSE(shown(gm->DialogBox));
        world.destroy(*root);
        logs.clear();
        step();
        scenes.loadNow("MainMenu");
    }
}

struct TypingCase {
    std::string text;
    bool sound;
    // Seconds from entering the scene until OK appears: 3.4 plus 0.05 for each character. Forty
    // characters give 3.4 + 2.0 = 5.4, and four give 3.6.
    double okAfter;
    // One click per typed character when sound is on, none when it is off. "Café" takes five bytes
    // in UTF-8 but counts four.
    int clicks;
};

TEST_F(GameManagerTest, InstructionsTypeTheStatementAndStopTime) {
    const std::string forty(40, 'x');
    for (const TypingCase& c : {TypingCase{forty, true, 5.4, 40}, TypingCase{forty, false, 5.4, 0},
                                TypingCase{"", true, 3.4, 0},
                                // Multi-byte characters are typed whole: four characters here.
                                TypingCase{"Café", true, 3.6, 4}}) {
        SCOPED_TRACE(c.text);
        prefs.setInt("SoundOnPref", c.sound ? 1 : 0);
        prefs.setInt("Level", 4);
        build();
        zones[4]->InstructionAtStart = true;
        quest->LevelStatements[4] = c.text;
        // The count is taken before the scene starts and subtracted afterwards, so clicks from
        // earlier cases do not matter.
        int clicksBefore = clicks();
        enterScene();
        step();
        double took = secondsUntil([&] { return shown(gm->OkButton); });
        // One frame has already run in step() before the measuring begins, so its length is added
        // back.
        EXPECT_NEAR(took + kFrame, c.okAfter, 0.1);
        EXPECT_EQ(gm->StatementText->text(), c.text);
        EXPECT_EQ(clicks() - clicksBefore, c.clicks);
        EXPECT_EQ(world.time().scale(), 0.0f);
        EXPECT_TRUE(shown(gm->Instruction));
        world.destroy(*root);
        step();
    }
}

// A second instruction sequence in one scene (after an opening cut scene, say) types with its
// OK button hidden, so it cannot be pressed while the text still runs.
TEST_F(GameManagerTest, ASecondInstructionSequenceHidesOkWhileTyping) {
    prefs.setInt("Level", 4);
    build();
    zones[4]->InstructionAtStart = true;
    quest->LevelStatements[4] = "Take the tray";
    enterScene();
    step();
    secondsUntil([&] { return shown(gm->OkButton); });
    // Closes the first sequence and sets time running again; the second one starts from this
    // state, with OK still shown from before unless it is hidden anew.
    gm->StartOk();
    gm->LevelInstructions();
    // The text has 13 characters, so on the timing of the test above OK is due after about 3.4 +
    // 0.65 = 4.05 seconds, well past this look.
    run(3.2);  // the panel is up and typing
    EXPECT_TRUE(shown(gm->Instruction));
    EXPECT_FALSE(shown(gm->OkButton));
    secondsUntil([&] { return shown(gm->OkButton); });
    EXPECT_EQ(gm->StatementText->text(), "Take the tray");
    EXPECT_EQ(world.time().scale(), 0.0f);
}

TEST_F(GameManagerTest, InstructionsPlayTheZonesStartingAnimationWithoutRootMotion) {
    build();
    zones[0]->InstructionAtStart = true;
    zones[0]->PlayerStartingAnimation = "Wave";
    auto* animator = father->getComponent<Animator>();
    // Root motion is switched on and the main camera off beforehand, so the checks below can pass
    // only if the instructions change both.
    animator->setApplyRootMotion(true);
    gm->MainCamera->setActive(false);
    enterScene();
    step();
    EXPECT_EQ(animator->currentState(), "Wave");
    EXPECT_FALSE(animator->applyRootMotion());
    EXPECT_TRUE(shown(gm->MainCamera));
}

TEST_F(GameManagerTest, StartOkRequestsAnInterstitialOnlyOnEvenLevelsFromTwo) {
    startAds();
    // The tier is filled in advance so that a request can show up as an "interstitial show" event.
    bannerKit.fill(game::AdsUnits::ADS_INTERSTITIAL_ID_HIGH);
    for (int level : {0, 1, 2, 3, 17, 38, 39}) {
        SCOPED_TRACE(level);
        start(level);
        bannerKit.clearEvents();
        gm->StartOk();
        bool asked = !bannerKit.eventsStartingWith("interstitial show").empty();
        // Level 0 is even but left out, so of the levels tried only 2 and 38 ask for an ad.
        EXPECT_EQ(asked, level != 0 && level % 2 == 0);
        EXPECT_EQ(world.time().scale(), 1.0f);
        EXPECT_FALSE(shown(gm->Instruction));
        EXPECT_FALSE(shown(gm->PopupCanvas->object()));
        for (auto& o : gm->PlayModeGUI)
            EXPECT_TRUE(shown(o));
        for (auto& o : gm->CharacterGUI)
            EXPECT_TRUE(shown(o));
        EXPECT_TRUE(minimapShown());
        // Close the shown one so the tier is loaded again for the next level.
        bannerKit.close(game::AdsUnits::ADS_INTERSTITIAL_ID_HIGH);
        world.destroy(*root);
        step();
    }
}

TEST_F(GameManagerTest, InfoPanelCopiesTheInstructionAndPausesTime) {
    start(2);
    // The text is set directly, so the copy can be checked without playing the instructions first.
    gm->StatementText->setText("Wake the children");
    gm->LevelInfo();
    EXPECT_EQ(gm->InfoText->text(), "Wake the children");
    EXPECT_TRUE(shown(gm->Info));
    EXPECT_EQ(world.time().scale(), 0.0f);
    gm->InfoOk();
    EXPECT_FALSE(shown(gm->Info));
    EXPECT_FALSE(shown(gm->PopupCanvas->object()));
    EXPECT_EQ(world.time().scale(), 1.0f);
}

TEST_F(GameManagerTest, ControlModesSwitchTheirGroupsAndTheDrivingCanvas) {
    start(2);
    gm->CarControls();
    EXPECT_TRUE(shown(gm->CarGUI[0]));
    EXPECT_TRUE(gm->DrivingCanvas->enabled());
    EXPECT_TRUE(minimapShown());
    gm->CharacterControls();
    for (auto& o : gm->CharacterGUI)
        EXPECT_TRUE(shown(o));
    // Going on foot switches the driving canvas off while the car widgets stay active, so the
    // canvas is what takes them out of use.
    EXPECT_FALSE(gm->DrivingCanvas->enabled());
    EXPECT_TRUE(shown(gm->CarGUI[0]));  // nothing of the manager hides the driving widgets
    gm->GuiOff();
    EXPECT_FALSE(minimapShown());
}

TEST_F(GameManagerTest, GetInCarHandsCameraMinimapAndControlToTheCar) {
    start(2);
    gm->GetInCar();
    EXPECT_TRUE(shown(gm->CarCamera));
    EXPECT_FALSE(shown(gm->MainCamera));
    EXPECT_FALSE(father->activeSelf());
    EXPECT_EQ(gm->Map->getComponent<Minimap>()->followed(), car);
    EXPECT_TRUE(car->getComponent<CarController>()->enabled());
    // The driving tests show what this drag means: at 0.05 the car rolls on, while at 5 it is
    // almost at rest after two seconds.
    EXPECT_FLOAT_EQ(car->getComponent<Rigidbody>()->drag(), 0.05f);
}

TEST_F(GameManagerTest, FadeCoversTheScreenForAboutOneSecond) {
    start(2);
    gm->ImageFade();
    Object& fade = gm->f_Image->object();
    EXPECT_TRUE(fade.activeSelf());
    // The fade has three parts measured in turn: about 20 frames to full cover, one second held,
    // then back to clear, after which the image object is switched off.
    double covered = secondsUntil([&] { return alpha(gm->f_Image) >= 1.0f; });
    EXPECT_NEAR(covered, 20 * kFrame, 2 * kFrame);
    double held = secondsUntil([&] { return alpha(gm->f_Image) < 1.0f; });
    EXPECT_NEAR(held, 1.0 + kFrame, 2 * kFrame);
    secondsUntil([&] { return !fade.activeSelf(); });
    EXPECT_EQ(alpha(gm->f_Image), 0.0f);
}

// The moments of the success sequence, sampled each frame: seconds after LevelComplete.
struct Timeline {
    // A value of -1 means the moment never came. The first three are scaled seconds since
    // LevelComplete, but stopped is a reading of the unscaled clock and cannot be compared with
    // them.
    double panel = -1, successBanner = -1, combo = -1, stopped = -1;
};

class SuccessTest : public GameManagerTest {
  protected:
    // Plays a won level and notes when each moment is first seen. Each frame is sampled before its
    // step, so something LevelComplete does at once is noted at 0. The 480 frames have to outlast
    // the six seconds after which time stops, because callers also check the state at the end.
    Timeline runSuccess(int level) {
        start(level);
        // Drops the events of the level's start, so a banner or interstitial found below belongs
        // to the win.
        bannerKit.clearEvents();
        double from = world.time().now();
        gm->LevelComplete();
        Timeline t;
        // The last zone, 39, has its own final panel; waiting for Win there would leave panel at
        // -1.
        Ref<Object> panel = level == 39 ? gm->WinEnd : gm->Win;
        for (int i = 0; i < 8 * 60; ++i) {
            double at = world.time().now() - from;
            // The test for a negative value keeps the first sighting; without it, each later frame
            // would overwrite the time.
            if (t.panel < 0 && shown(panel)) t.panel = at;
            if (t.successBanner < 0 &&
                !bannerKit
                     .eventsStartingWith("banner show " + game::AdsUnits::ADS_SUCCESS_BANNER_ID)
                     .empty())
                t.successBanner = at;
            if (t.combo < 0 && !bannerKit.eventsStartingWith("interstitial show").empty())
                t.combo = at;
            if (t.stopped < 0 && world.time().scale() == 0.0f)
                t.stopped = world.time().unscaledNow();
            step();
        }
        return t;
    }
};

TEST_F(SuccessTest, TimelineOfAnOrdinaryLevel) {
    startAds();
    bannerKit.fill(game::AdsUnits::ADS_INTERSTITIAL_ID_LOW);
    double started = world.time().unscaledNow();
    Timeline t = runSuccess(5);
    EXPECT_NEAR(t.panel, 1.0, 0.05);
    EXPECT_NEAR(t.successBanner, 1.5, 0.05);
    EXPECT_NEAR(t.combo, 2.0, 0.05);
    // Both sides are readings of the unscaled clock. This shows that time did stop during the run;
    // the exact six seconds are measured in the next test.
    EXPECT_GT(t.stopped, started);
    EXPECT_TRUE(shown(gm->SuccessCam));
    EXPECT_FALSE(shown(gm->MainCamera));
    EXPECT_TRUE(shown(gm->Promo1));
    EXPECT_TRUE(shown(gm->Promo2));
    EXPECT_FALSE(shown(gm->WinEnd));
    EXPECT_THAT(bannerKit.events(), Contains("banner hide " + game::AdsUnits::ADS_BANNER_ID));
    EXPECT_THAT(bannerKit.events(),
                Contains("banner move " + game::AdsUnits::ADS_SUCCESS_BANNER_ID + " top-left"));
    // Progress is stored only by the panel's buttons.
    EXPECT_EQ(prefs.getInt("Level"), 5);
}

TEST_F(SuccessTest, TimeStopsSixSecondsAfterTheWin) {
    start(5);
    gm->LevelComplete();
    double took = secondsUntil([&] { return world.time().scale() == 0.0f; });
    EXPECT_NEAR(took, 6.0, 0.05);
}

TEST_F(SuccessTest, LevelsSevenAndThirtyThreeKeepTheCurrentCamera) {
    for (int level : {7, 33}) {
        SCOPED_TRACE(level);
        start(level);
        gm->LevelComplete();
        // The panel comes after 1.0 second, so at 1.2 the camera switch of an ordinary level would
        // already have happened.
        run(1.2);
        EXPECT_TRUE(shown(gm->MainCamera));
        EXPECT_FALSE(shown(gm->SuccessCam));
        EXPECT_TRUE(shown(gm->Win));
        world.destroy(*root);
        step();
    }
}

TEST_F(SuccessTest, LastZoneShowsTheFinalPanelWithoutTheSuccessBanner) {
    startAds();
    bannerKit.fill(game::AdsUnits::ADS_INTERSTITIAL_ID_HIGH);
    Timeline t = runSuccess(39);
    EXPECT_NEAR(t.panel, 1.0, 0.05);
    // Still negative, so the success banner was not shown once during the whole run.
    EXPECT_LT(t.successBanner, 0);
    EXPECT_NEAR(t.combo, 2.0, 0.05);
    EXPECT_FALSE(shown(gm->Win));
    EXPECT_TRUE(shown(gm->WinEndText->object()));
    EXPECT_EQ(world.time().scale(), 0.0f);
}

TEST_F(SuccessTest, PauseDuringTheSequenceDelaysIt) {
    start(5);
    gm->LevelComplete();
    // The panel needs 1.0 second of running time. Half a second passes here, the 3.0 paused
    // seconds count for nothing, 0.4 more makes 0.9 and the panel is still hidden, and the last
    // 0.2 makes 1.1.
    run(0.5);
    gm->PauseMenu();
    EXPECT_EQ(world.time().scale(), 0.0f);
    run(3.0);
    EXPECT_FALSE(shown(gm->Win));
    gm->Resume();
    run(0.4);
    EXPECT_FALSE(shown(gm->Win));
    run(0.2);
    EXPECT_TRUE(shown(gm->Win));
}

TEST_F(GameManagerTest, ResumeShowsPlayWidgetsButLeavesOnFootControlsAsTheyWere) {
    startAds();
    bannerKit.fill(game::AdsUnits::ADS_INTERSTITIAL_ID_LOW);
    start(2);
    // The on-foot controls are hidden before the pause, so a Resume that simply showed everything
    // would be caught at the end.
    gm->CharacterControlsOff();
    bannerKit.clearEvents();
    gm->PauseMenu();
    EXPECT_TRUE(shown(gm->Pause));
    EXPECT_FALSE(minimapShown());
    EXPECT_THAT(bannerKit.events(),
                Contains("interstitial show " + game::AdsUnits::ADS_INTERSTITIAL_ID_LOW));
    gm->Resume();
    EXPECT_EQ(world.time().scale(), 1.0f);
    EXPECT_FALSE(shown(gm->Pause));
    for (auto& o : gm->PlayModeGUI)
        EXPECT_TRUE(shown(o));
    EXPECT_TRUE(minimapShown());
    for (auto& o : gm->CharacterGUI)
        EXPECT_FALSE(shown(o));
}

TEST_F(GameManagerTest, FailureShowsTheFailurePanelAndStopsTime) {
    start(2);
    gm->GuiOn();
    // LevelFailed is a routine and is handed to startRoutine to run over several frames, unlike
    // LevelComplete, which the tests call directly.
    gm->startRoutine(gm->LevelFailed());
    EXPECT_FALSE(minimapShown());
    // The looks at 1.9 and 2.1 seconds bracket the panel's arrival. Time still runs at that point
    // and must have stopped by 6.1.
    run(1.9);
    EXPECT_FALSE(shown(gm->Loose));
    run(0.2);
    EXPECT_TRUE(shown(gm->Loose));
    EXPECT_EQ(world.time().scale(), 1.0f);
    run(4.0);
    EXPECT_EQ(world.time().scale(), 0.0f);
}

TEST_F(GameManagerTest, ToBeContinuedWinsThreeSecondsLater) {
    start(2);
    gm->ToBeContinued();
    // Three seconds of waiting and the usual one second from win to panel make 4.0, which the
    // looks at 3.9 and 4.1 enclose.
    run(3.9);
    EXPECT_FALSE(shown(gm->Win));
    run(0.2);
    EXPECT_TRUE(shown(gm->Win));
}

struct LeavingCase {
    const char* button;
    // A plain function pointer is enough because the lambdas in the table capture nothing; the
    // manager is passed in, since each round builds a new one.
    void (*press)(GameManager&);
    std::string scene;
    // level is the one being played; the other two are the values that "Level" and "SavedLevel"
    // must hold after the press.
    int level, expectLevel, expectSaved;
};

const LeavingCase kLeaving[] = {
    {"Restart", [](GameManager& g) { g.Restart(); }, "Loading", 9, 9, 9},
    {"Home", [](GameManager& g) { g.Home(); }, "MainMenu", 9, 9, 9},
    {"NextLevel", [](GameManager& g) { g.NextLevel(); }, "Loading", 9, 10, 10},
    {"HomeSuccess", [](GameManager& g) { g.HomeSuccess(); }, "MainMenu", 9, 10, 10},
    {"NextLevel after the last", [](GameManager& g) { g.NextLevel(); }, "Loading", 39, 40, 40},
};

TEST_F(GameManagerTest, OnlyTheSuccessButtonsStoreProgress) {
    for (const LeavingCase& c : kLeaving) {
        SCOPED_TRACE(c.button);
        // The saved level starts at 9 in each round. In the last case it must go from 9 straight
        // to 40, so it follows the level just won and is not merely raised by one.
        prefs.setInt("SavedLevel", 9);
        start(c.level);
        c.press(*gm);
        EXPECT_TRUE(sceneRequested(c.scene));
        EXPECT_EQ(prefs.getInt("Level"), c.expectLevel);
        EXPECT_EQ(prefs.getInt("SavedLevel"), c.expectSaved);
        world.destroy(*root);
        logs.clear();
        step();
    }
}

TEST_F(GameManagerTest, HomeSuccessAsksForAnInterstitialAndLeavingHidesTheSuccessBanner) {
    startAds();
    bannerKit.fill(game::AdsUnits::ADS_INTERSTITIAL_ID_HIGH);
    start(4);
    bannerKit.clearEvents();
    gm->HomeSuccess();
    EXPECT_THAT(bannerKit.events(),
                Contains("interstitial show " + game::AdsUnits::ADS_INTERSTITIAL_ID_HIGH));
    // Cleared between the two halves, so the banner changes checked below must come from
    // destroying the scene and not from the button.
    bannerKit.clearEvents();
    world.destroy(*root);
    step();
    EXPECT_THAT(bannerKit.events(),
                Contains("banner hide " + game::AdsUnits::ADS_SUCCESS_BANNER_ID));
    EXPECT_THAT(bannerKit.events(), Contains("banner show " + game::AdsUnits::ADS_BANNER_ID));
}

TEST_F(GameManagerTest, AdMomentsPassQuietlyWithoutAnAdManager) {
    start(2);
    gm->StartOk();
    gm->PauseMenu();
    gm->Resume();
    gm->LevelComplete();
    // startAds was not called in this test. Seven seconds outlast the whole success sequence, so
    // its ad moments come up too and must neither log an error nor block the panel.
    run(7.0);
    EXPECT_TRUE(shown(gm->Win));
    EXPECT_THAT(bannerKit.events(), IsEmpty());
    EXPECT_EQ(logs.count(log::Level::Error), 0);
}

TEST_F(GameManagerTest, EyeBlinkCarriesItsCaption) {
    build();
    Object& blink = panel("EyeBlink");
    auto& eyes = blink.addComponent<game::EyeCutScene>();
    gm->EyeCutScene = &blink;
    enterScene();
    step();
    // The caption and its duration end up in the fields of the cut scene's own component, and the
    // call also switches its object on.
    gm->EyeBlinkCutScene("Getting Ready for Work...", 2.0f);
    EXPECT_TRUE(blink.activeSelf());
    EXPECT_EQ(eyes.Statement, "Getting Ready for Work...");
    EXPECT_EQ(eyes.TextTime, 2.0f);
}

TEST_F(GameManagerTest, RateUsOpensTheGamesStorePage) {
    startAds();
    start(2);
    gm->rateUs();
    // The store link is checked through the log, where the address must carry the game's own
    // bundle id.
    EXPECT_TRUE(logs.contains("market://details?id=" + game::AdsUnits::GAME_BUNDLE_ID));
    EXPECT_THAT(logs.lines(), Not(IsEmpty()));
}

}  // namespace
}  // namespace fd::test
