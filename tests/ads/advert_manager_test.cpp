#include <fstream>

#include "support/spine_scene.h"

namespace fd::test {
namespace {

using game::AdsUnits;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class AdvertManagerTest : public SpineTest {
  protected:
    // Holds the shows since the last clearEvents(), oldest first.
    std::vector<std::string> shows() { return bannerKit.eventsStartingWith("interstitial show"); }
    // Read afresh at each call, because tests replace the identifiers while they run.
    static std::string low() { return AdsUnits::ADS_INTERSTITIAL_ID_LOW; }
    static std::string high() { return AdsUnits::ADS_INTERSTITIAL_ID_HIGH; }
};

TEST_F(AdvertManagerTest, StartInitialisesBothKitsAndRequestsEveryAd) {
    startAds();
    // ElementsAre fixes the order as well as the content. Each banner is hidden right after its
    // load, so it is requested early but stays out of sight until a show call.
    EXPECT_THAT(
        bannerKit.events(),
        ElementsAre(
            "initialize " + AdsUnits::ADS_APP_ID,
            "banner create " + AdsUnits::ADS_BANNER_ID + " adaptive-full-width top",
            "banner load " + AdsUnits::ADS_BANNER_ID, "banner hide " + AdsUnits::ADS_BANNER_ID,
            "banner create " + AdsUnits::ADS_SUCCESS_BANNER_ID + " medium-rectangle top-left",
            "banner load " + AdsUnits::ADS_SUCCESS_BANNER_ID,
            "banner hide " + AdsUnits::ADS_SUCCESS_BANNER_ID, "interstitial create " + low(),
            "interstitial load " + low(), "interstitial create " + high(),
            "interstitial load " + high()));
    // The shipped settings leave the video kit unconfigured.
    EXPECT_THAT(videoKit.events(), IsEmpty());
    EXPECT_TRUE(logs.contains(log::Level::Warning, "the video ads: they are not configured"));
}

// The shipped identifiers, and the defaults behind them, can belong to nobody: the banner and
// interstitial kit's published test units, placeholders, or nothing at all.
TEST_F(AdvertManagerTest, NoShippedIdentifierBelongsToAnyone) {
    for (bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "the settings file" : "the defaults");
        // The first pass reads the file during the start. The second overwrites the same static
        // identifiers with the built-in defaults, so both sources face the same checks.
        if (fromFile)
            startAds();
        else
            AdsUnits::setDefaults();
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the identifier has this prefix.
        for (const std::string* unit :
             {&AdsUnits::ADS_APP_ID, &AdsUnits::ADS_BANNER_ID, &AdsUnits::ADS_SUCCESS_BANNER_ID,
              &AdsUnits::ADS_INTERSTITIAL_ID_LOW, &AdsUnits::ADS_INTERSTITIAL_ID_HIGH})
            EXPECT_EQ(unit->rfind("ca-app-pub-3940256099942544", 0), 0u) << *unit;
        EXPECT_EQ(AdsUnits::VIDEO_ADS_ID, "");
        EXPECT_EQ(AdsUnits::GAME_BUNDLE_ID.rfind("com.example.", 0), 0u);
        EXPECT_EQ(AdsUnits::PUBLISHER_NAME, "Example Publisher");
    }
}

TEST_F(AdvertManagerTest, IdentifiersComeFromTheSettingsFile) {
    startAds();
    EXPECT_EQ(AdsUnits::GAME_BUNDLE_ID, "com.example.familydays");
    EXPECT_FALSE(AdsUnits::ADS_APP_ID.empty());
    auto file = dataDir / "ads.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // load() reads it. The file holds a comment, one usable value and one of the wrong type, and
    // leaves out the rest.
    std::ofstream(file) << R"({ // partial
        "GAME_BUNDLE_ID": "org.example.other", "PUBLISHER_NAME": 7 })";
    AdsUnits::load(file);
    EXPECT_EQ(AdsUnits::GAME_BUNDLE_ID, "org.example.other");
    EXPECT_EQ(AdsUnits::PUBLISHER_NAME, "Example Publisher");  // not a string: default
    EXPECT_TRUE(logs.contains(log::Level::Error, "PUBLISHER_NAME"));
    // A missing file brings the default back instead of keeping "org.example.other": each load
    // starts over from the defaults.
    AdsUnits::load(dataDir / "missing.json");
    EXPECT_EQ(AdsUnits::GAME_BUNDLE_ID, "com.example.familydays");
}

TEST_F(AdvertManagerTest, WithoutNetworkNothingIsRequestedAndTheFirstCallBackOnlyInitialises) {
    online = false;
    AdvertManager& ads = startAds();
    EXPECT_FALSE(ads.initialized());
    ads.ShowBanner();
    ads.Combo1();
    EXPECT_THAT(bannerKit.events(), IsEmpty());

    online = true;
    // An advert is ready before the call, so the empty list of shows proves that the initialising
    // call itself does not go on to show one.
    bannerKit.fill(high());
    ads.MenuStart();
    EXPECT_TRUE(ads.initialized());
    EXPECT_THAT(shows(), IsEmpty());
    EXPECT_THAT(bannerKit.events(), Contains("initialize " + AdsUnits::ADS_APP_ID));
    // The same call now finds the manager initialised and shows the waiting advert.
    ads.MenuStart();
    EXPECT_THAT(shows(), ElementsAre("interstitial show " + high()));

    // Losing the network later silences every guarded call again.
    online = false;
    bannerKit.clearEvents();
    ads.ShowBanner();
    ads.HideSuccessBanner();
    EXPECT_THAT(bannerKit.events(), IsEmpty());
}

TEST_F(AdvertManagerTest, InterstitialTiersHighThenLowThenNothing) {
    AdvertManager& ads = startAds();
    using Op = void (AdvertManager::*)();
    // These operations share one rule: show the high tier if it is filled, otherwise the low one,
    // otherwise nothing. Each round first undoes the fills left by the previous operation.
    for (Op op : {&AdvertManager::MenuStart, &AdvertManager::Home, &AdvertManager::Restart,
                  &AdvertManager::StartInstuctions, &AdvertManager::Combo1}) {
        bannerKit.clearEvents();
        bannerKit.unfill(high());
        bannerKit.unfill(low());
        (ads.*op)();
        EXPECT_THAT(shows(), IsEmpty());
        bannerKit.fill(low());
        (ads.*op)();
        EXPECT_THAT(shows(), ElementsAre("interstitial show " + low()));
        bannerKit.close(low());
        bannerKit.fill(high());
        (ads.*op)();
        // The list still holds the earlier low tier show, so only its last entry belongs to this
        // call.
        EXPECT_THAT(shows().back(), "interstitial show " + high());
        bannerKit.close(high());
    }
}

TEST_F(AdvertManagerTest, Combo1FallsBackToAReadyVideo) {
    AdvertManager& ads = startAds();
    videoKit.clearEvents();
    // With no interstitial filled and no video ready, the fallback has nothing to show and leaves
    // no event.
    ads.Combo1();
    EXPECT_THAT(videoKit.events(), IsEmpty());
    videoKit.ready = true;
    ads.MenuStart();  // the other operations never show videos
    ads.Combo1();
    EXPECT_THAT(videoKit.events(), ElementsAre("video show"));
    // The video is still ready, so an unchanged video list shows that a filled interstitial takes
    // precedence.
    bannerKit.fill(low());
    ads.Combo1();
    EXPECT_THAT(videoKit.events(), ElementsAre("video show"));
    EXPECT_THAT(shows(), ElementsAre("interstitial show " + low()));
}

TEST_F(AdvertManagerTest, ClosedInterstitialIsReplacedInItsOwnTier) {
    AdvertManager& ads = startAds();
    // The shipped tiers share the kit's test unit; here each has its own.
    AdsUnits::ADS_INTERSTITIAL_ID_LOW = "low tier unit";
    AdsUnits::ADS_INTERSTITIAL_ID_HIGH = "high tier unit";
    // The start made its requests under the shipped identifiers, so both tiers have to be
    // requested again under the new ones.
    ads.RequestLowEcpmInterstitial();
    ads.RequestHighEcpmInterstitial();
    bannerKit.fill(low());
    ads.MenuStart();
    // Drops the show event, leaving only what closing the advert sets off.
    bannerKit.clearEvents();
    ASSERT_TRUE(bannerKit.close(low()));
    EXPECT_THAT(bannerKit.events(),
                ElementsAre("interstitial closed " + low(), "interstitial destroy " + low(),
                            "interstitial create " + low(), "interstitial load " + low()));
    EXPECT_TRUE(logs.contains("Low tier interstitial closed"));
    // The fresh one is ready for the next moment.
    ads.Home();
    EXPECT_THAT(shows(), ElementsAre("interstitial show " + low()));
}

TEST_F(AdvertManagerTest, SecondInitialisationReplacesEverything) {
    AdvertManager& ads = startAds();
    // Set after the start, since the shipped settings leave it empty and InitVideoAds() stops at
    // an empty identifier. The first call then succeeds, and the attempt within InitializeAds()
    // logs that the kit is already up.
    AdsUnits::VIDEO_ADS_ID = "123";  // a video kit configured by hand
    ads.InitVideoAds();
    bannerKit.clearEvents();
    ads.InitializeAds();
    for (const std::string& unit : {AdsUnits::ADS_BANNER_ID, AdsUnits::ADS_SUCCESS_BANNER_ID})
        EXPECT_THAT(bannerKit.events(), Contains("banner destroy " + unit));
    EXPECT_THAT(bannerKit.events(), Contains("interstitial destroy " + low()));
    EXPECT_THAT(bannerKit.events(), Contains("interstitial destroy " + high()));
    EXPECT_THAT(bannerKit.events(), Contains("initialize " + AdsUnits::ADS_APP_ID));
    EXPECT_TRUE(logs.contains("The video ads are already initialised"));
    // Old views are destroyed before their replacements are made.
    auto& e = bannerKit.events();
    auto destroyed = std::find(e.begin(), e.end(), "banner destroy " + AdsUnits::ADS_BANNER_ID);
    auto created =
        std::find(e.begin(), e.end(),
                  "banner create " + AdsUnits::ADS_BANNER_ID + " adaptive-full-width top");
    // A missing destroy event would leave `destroyed` at the end of the list, which is never less
    // than `created`, so this also fails if the old banner was kept.
    EXPECT_LT(destroyed, created);
}

TEST_F(AdvertManagerTest, ACallBeforeTheStartInitialisesWithTheSettingsAndTheStartDoesItAgain) {
    // Emptied so that a filled identifier later can only come from settings loaded by the early
    // call.
    AdsUnits::ADS_BANNER_ID.clear();
    Object& o = world.createDetached("Ads", nullptr);
    AdvertManager& ads = o.addComponent<AdvertManager>();
    world.enterScene(o);
    // No step has run since the object entered the scene, so the manager's own start is still to
    // come.
    ads.ShowBanner();  // the menu's start came first
    EXPECT_TRUE(ads.initialized());
    EXPECT_THAT(bannerKit.events(),
                Contains("banner create " + AdsUnits::ADS_BANNER_ID + " adaptive-full-width top"));
    EXPECT_FALSE(AdsUnits::ADS_BANNER_ID.empty());
    bannerKit.clearEvents();
    // Now the start runs and initialises again, which destroys the banner made by the early call.
    step();
    EXPECT_THAT(bannerKit.events(), Contains("banner destroy " + AdsUnits::ADS_BANNER_ID));
    EXPECT_THAT(bannerKit.events(), Contains("initialize " + AdsUnits::ADS_APP_ID));
}

TEST_F(AdvertManagerTest, BannersMoveToTheirCorners) {
    AdvertManager& ads = startAds();
    const std::string top = AdsUnits::ADS_BANNER_ID, box = AdsUnits::ADS_SUCCESS_BANNER_ID;
    bannerKit.clearEvents();
    ads.ShowBanner();
    ads.ShowSuccessBanner();
    ads.ShowLoadingBanner();
    ads.HideSuccessBanner();
    ads.HideBanner();
    // The two panel calls log three events each: the top banner is hidden, the box moves to its
    // corner, and the box is shown. Hiding the box brings the top banner back, which the last call
    // then hides.
    EXPECT_THAT(
        bannerKit.events(),
        ElementsAre("banner show " + top, "banner hide " + top, "banner move " + box + " top-left",
                    "banner show " + box, "banner hide " + top, "banner move " + box + " top-right",
                    "banner show " + box, "banner hide " + box, "banner show " + top,
                    "banner hide " + top));
}

TEST_F(AdvertManagerTest, TestModeUsesThePublishedTestUnitsAndTheVideoTestMode) {
    Object& o = world.createDetached("Ads", nullptr);
    AdvertManager& ads = o.addComponent<AdvertManager>();
    // Has to be set before the step, because the start chooses the identifiers.
    ads.enableTestMode = true;
    world.enterScene(o);
    step();
    AdsUnits::VIDEO_ADS_ID = "123";  // a video kit configured by hand
    ads.InitVideoAds();
    EXPECT_EQ(AdsUnits::ADS_APP_ID, "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(AdsUnits::ADS_BANNER_ID, AdsUnits::ADS_APP_ID);
    EXPECT_EQ(AdsUnits::ADS_SUCCESS_BANNER_ID, AdsUnits::ADS_APP_ID);
    EXPECT_EQ(low(), "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(high(), low());
    EXPECT_THAT(videoKit.events(), ElementsAre("video initialize 123 test"));
}

TEST_F(AdvertManagerTest, VideoKitInitialisationLogsWhyItStops) {
    AdvertManager& ads = startAds();
    // The calls pass through the checks in turn: empty identifier, unsupported platform, success,
    // repeat. The two failures must not count as initialised, or the third call would already log
    // the repeat message.
    AdsUnits::VIDEO_ADS_ID.clear();
    ads.InitVideoAds();
    EXPECT_TRUE(logs.contains(log::Level::Warning, "the game identifier is empty"));
    AdsUnits::VIDEO_ADS_ID = "123";
    videoKit.supported = false;
    ads.InitVideoAds();
    EXPECT_TRUE(logs.contains(log::Level::Warning, "not supported"));
    videoKit.supported = true;
    ads.InitVideoAds();
    EXPECT_FALSE(logs.contains(log::Level::Plain, "already initialised"));
    ads.InitVideoAds();
    EXPECT_TRUE(logs.contains(log::Level::Plain, "already initialised"));
}

TEST_F(AdvertManagerTest, ALaterCopyRemovesItselfAndTheFirstKeepsServing) {
    AdvertManager& first = startAds();
    Object& again = world.createDetached("Ads again", nullptr);
    // Held as a Ref because the copy destroys itself during the step; the Ref then tests false.
    Ref<AdvertManager> second = &again.addComponent<AdvertManager>();
    bannerKit.clearEvents();
    world.enterScene(again);
    step();
    EXPECT_FALSE(second);
    EXPECT_EQ(AdvertManager::instance(), &first);
    EXPECT_THAT(bannerKit.events(), IsEmpty());  // the copy initialised nothing
    // The shared one survives a scene change.
    world.clearScene();
    EXPECT_EQ(AdvertManager::instance(), &first);
}

TEST_F(AdvertManagerTest, StoreLinksNeedNoNetwork) {
    online = false;
    AdvertManager& ads = startAds();
    // Assigned after the start, which loads the settings. The spaces show that the search link
    // joins words with plus signs.
    AdsUnits::PUBLISHER_NAME = "Happy Home Studio";
    ads.RateUs();
    ads.MoreGames();
    EXPECT_TRUE(logs.contains("market://details?id=" + AdsUnits::GAME_BUNDLE_ID));
    EXPECT_TRUE(logs.contains("market://search?q=pub:Happy+Home+Studio"));
}

}  // namespace
}  // namespace fd::test
