/*
 * Turns scene events into banners, interstitials and video ads. onLoad settles which instance
 * survives and loads the identifiers, then start makes the first attempt at InitializeAds, which
 * prepares two hidden banners and requests two interstitials ahead of need. The scene operations
 * later show or hide what is already held, and an interstitial that closes requests its own
 * successor. RateUs and MoreGames skip the ad guard and go through the link service.
 */
#include "ads/AdvertManager.h"

#include "ads/AdsUnits.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/engine/engine.h"
#include "platform/services/links.h"
#include "platform/services/network.h"

namespace fd::game {

void AdvertManager::describe(Describe<AdvertManager>& d) {
    d.field("enableTestMode", &AdvertManager::enableTestMode);
    d.op("ShowBanner", &AdvertManager::ShowBanner)
        .op("HideBanner", &AdvertManager::HideBanner)
        .op("ShowSuccessBanner", &AdvertManager::ShowSuccessBanner)
        .op("ShowLoadingBanner", &AdvertManager::ShowLoadingBanner)
        .op("HideSuccessBanner", &AdvertManager::HideSuccessBanner)
        .op("MenuStart", &AdvertManager::MenuStart)
        .op("Home", &AdvertManager::Home)
        .op("Restart", &AdvertManager::Restart)
        .op("StartInstuctions", &AdvertManager::StartInstuctions)
        .op("Combo1", &AdvertManager::Combo1)
        .op("RateUs", &AdvertManager::RateUs)
        .op("MoreGames", &AdvertManager::MoreGames);
}

void AdvertManager::onLoad() {
    // The second test lets the shared instance itself pass if it is loaded again; only a different
    // object is destroyed.
    if (instance_ && instance_.get() != this) {
        // A later scene brought its own copy: the first one goes on serving every caller.
        world().destroy(object());
        return;
    }
    instance_ = this;
    world().keepAcrossLoads(object());
    // Callers may reach the shared instance before it starts, so the identifiers (and the test
    // units in test mode) are in place from now on.
    AssetLibrary* assets = world().findService<AssetLibrary>();
    AdsUnits::load((assets ? assets->root() : defaultAssetsDir()) / "settings" / "ads.json");
    // Must follow load, which resets every identifier and would wipe the test units.
    if (enableTestMode) AdsUnits::useTestUnits();
}

void AdvertManager::start() {
    if (instance_.get() != this) return;  // a copy about to be removed
    if (networkReachable())
        InitializeAds();
    else
        isAdInitialized = false;
}

bool AdvertManager::networkReachable() const {
    Network* network = world().findService<Network>();
    return network && network->reachable();
}

// The network is asked on every call, but initialisation happens once: the flag stays set when the
// connection drops, so after a reconnect operations go straight through. A game started offline
// spends its first online ShowBanner on InitializeAds, and the second one shows the banner.
bool AdvertManager::guard() {
    if (!networkReachable()) return false;
    if (!isAdInitialized) {
        InitializeAds();
        return false;
    }
    return true;
}

void AdvertManager::ShowBanner() {
    if (guard() && bannerView) bannerView->show();
}

void AdvertManager::HideBanner() {
    if (guard() && bannerView) bannerView->hide();
}

// Success and loading screens share this one rectangle view, so the corner is set on every
// showing; the previous caller may have left it in the other one. The top banner is hidden first,
// even when there is no rectangle to replace it.
void AdvertManager::showRectangleBanner(ads::AdPosition corner) {
    if (bannerView) bannerView->hide();
    if (!SuccessBannerView) return;
    SuccessBannerView->setPosition(corner);
    SuccessBannerView->show();
}

void AdvertManager::ShowSuccessBanner() {
    if (guard()) showRectangleBanner(ads::AdPosition::TopLeft);
}

void AdvertManager::ShowLoadingBanner() {
    if (guard()) showRectangleBanner(ads::AdPosition::TopRight);
}

// Undoes showRectangleBanner by bringing the top banner back, whether or not it was visible before
// the rectangle appeared.
void AdvertManager::HideSuccessBanner() {
    if (!guard()) return;
    if (SuccessBannerView) SuccessBannerView->hide();
    if (bannerView) bannerView->show();
}

bool AdvertManager::showInterstitial() {
    // Loops over pointers to the members because a unique_ptr cannot be copied into the list. A
    // tier that is null or still loading is passed over.
    for (auto* tier : {&highEcpmInterstitialAd, &lowEcpmInterstitialAd}) {
        if (*tier && (*tier)->isLoaded()) {
            (*tier)->show();
            return true;
        }
    }
    return false;
}

void AdvertManager::MenuStart() {
    if (guard()) showInterstitial();
}

void AdvertManager::Home() {
    if (guard()) showInterstitial();
}

void AdvertManager::Restart() {
    if (guard()) showInterstitial();
}

void AdvertManager::StartInstuctions() {
    if (guard()) showInterstitial();
}

// Shows at most one ad: the video is tried only when the guard passed and neither interstitial was
// loaded.
void AdvertManager::Combo1() {
    if (!guard() || showInterstitial()) return;
    ads::VideoAdKit* video = world().findService<ads::VideoAdKit>();
    if (video && video->isReady()) video->show();
}

void AdvertManager::openLink(const std::string& url) {
    if (Links* links = world().findService<Links>())
        links->open(url);
    else
        log::error("cannot open {}: no link service", url);
}

void AdvertManager::RateUs() {
    openLink("market://details?id=" + AdsUnits::GAME_BUNDLE_ID);
}

void AdvertManager::MoreGames() {
    // Works on a copy, so the stored setting keeps its spaces. "Example Publisher" is searched for
    // as "Example+Publisher"; no other character is changed.
    std::string publisher = AdsUnits::PUBLISHER_NAME;
    for (char& c : publisher)
        if (c == ' ') c = '+';
    openLink("market://search?q=pub:" + publisher);
}

void AdvertManager::InitializeAds() {
    // Set before the kits are looked up and kept even if one is missing, so guard does not repeat
    // the whole setup and its log lines on each operation.
    isAdInitialized = true;
    if (ads::BannerAdKit* kit = world().findService<ads::BannerAdKit>())
        kit->initialize(AdsUnits::ADS_APP_ID);
    else
        log::error("no banner and interstitial ad kit: no banners or interstitials");
    InitVideoAds();
    RequestBanner();
    RequestSuccessBanner();
    RequestLowEcpmInterstitial();
    RequestHighEcpmInterstitial();
}

// The identifier is tested before the kit, so an unconfigured game gets the configuration warning
// even where no video kit exists. A missing kit and an unsupported platform share the second
// warning.
void AdvertManager::InitVideoAds() {
    ads::VideoAdKit* video = world().findService<ads::VideoAdKit>();
    // The shipped settings leave the video kit unconfigured, which is said as a warning.
    if (AdsUnits::VIDEO_ADS_ID.empty()) {
        log::warn(
            "Cannot initialise the video ads: they are not configured (the game identifier "
            "is empty)");
        return;
    }
    if (!video || !video->isSupported()) {
        log::warn("The video ads are not supported on this platform");
        return;
    }
    // InitializeAds can be called again from outside, and this keeps a repeated call from
    // initialising the video kit twice.
    if (video->isInitialized()) {
        log::info("The video ads are already initialised");
        return;
    }
    video->initialize(AdsUnits::VIDEO_ADS_ID, enableTestMode);
}

void AdvertManager::RequestBanner() {
    // Drops the old view before asking for a new one. Without a kit the pointer stays null, which
    // the show and hide operations test for.
    bannerView.reset();
    ads::BannerAdKit* kit = world().findService<ads::BannerAdKit>();
    if (!kit) return;
    bannerView = kit->createBanner(AdsUnits::ADS_BANNER_ID, ads::BannerSize::AdaptiveFullWidth,
                                   ads::AdPosition::Top);
    bannerView->load();
    // Loaded ahead but kept off screen until ShowBanner or HideSuccessBanner asks for it.
    bannerView->hide();
}

void AdvertManager::RequestSuccessBanner() {
    SuccessBannerView.reset();
    ads::BannerAdKit* kit = world().findService<ads::BannerAdKit>();
    if (!kit) return;
    // The corner given here is just a starting value, since showRectangleBanner sets it before
    // each showing.
    SuccessBannerView =
        kit->createBanner(AdsUnits::ADS_SUCCESS_BANNER_ID, ads::BannerSize::MediumRectangle,
                          ads::AdPosition::TopLeft);
    SuccessBannerView->load();
    SuccessBannerView->hide();
}

// Builds one interstitial for either tier; `closed` names the handler that will replace it.
// Returns null without a kit, which showInterstitial accepts.
std::unique_ptr<ads::Interstitial> AdvertManager::requestInterstitial(
    const std::string& unitId, void (AdvertManager::*closed)()) {
    ads::BannerAdKit* kit = world().findService<ads::BannerAdKit>();
    if (!kit) return nullptr;
    std::unique_ptr<ads::Interstitial> ad = kit->createInterstitial(unitId);
    // Captures a Ref and not a bare `this`, so a close reported after the manager is gone does
    // nothing. The handler is attached before load, so it is in place before the ad can be shown.
    ad->onClosed([self = Ref<AdvertManager>(this), closed] {
        if (self) (self.get()->*closed)();
    });
    ad->load();
    return ad;
}

void AdvertManager::RequestLowEcpmInterstitial() {
    // Releases the old ad before the new one is created; the assignment alone would keep both
    // alive for a moment.
    lowEcpmInterstitialAd.reset();
    lowEcpmInterstitialAd =
        requestInterstitial(AdsUnits::ADS_INTERSTITIAL_ID_LOW, &AdvertManager::HandleOnAdClosedLow);
}

void AdvertManager::RequestHighEcpmInterstitial() {
    highEcpmInterstitialAd.reset();
    highEcpmInterstitialAd = requestInterstitial(AdsUnits::ADS_INTERSTITIAL_ID_HIGH,
                                                 &AdvertManager::HandleOnAdClosedHigh);
}

// Each tier has its own handler, so closing a low tier ad leaves a high tier ad that is already
// loaded untouched.
void AdvertManager::HandleOnAdClosedLow() {
    log::info("Low tier interstitial closed; requesting the next one");
    RequestLowEcpmInterstitial();
}

void AdvertManager::HandleOnAdClosedHigh() {
    log::info("High tier interstitial closed; requesting the next one");
    RequestHighEcpmInterstitial();
}

}  // namespace fd::game
