#pragma once
// The one place that talks to the ad kits: a persistent component whose first instance is shared
// by every scene. Guarded operations do nothing without network, and the first one after the
// network is back initialises the kits instead of showing anything.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/kits/ads/ad_kit.h"
#include "platform/scene/describe.h"

namespace fd::game {

class AdvertManager : public Component {
  public:
    bool enableTestMode = false;
    std::unique_ptr<ads::BannerView> bannerView;
    std::unique_ptr<ads::BannerView> SuccessBannerView;

    static void describe(Describe<AdvertManager>& d);
    // The shared instance, or nullptr when no ad manager has been loaded.
    static AdvertManager* instance() { return instance_.get(); }

    void onLoad() override;
    void start() override;

    void ShowBanner();
    void HideBanner();
    void ShowSuccessBanner();
    void ShowLoadingBanner();
    void HideSuccessBanner();
    void MenuStart();
    void Home();
    void Restart();
    void StartInstuctions();
    void Combo1();
    void RateUs();
    void MoreGames();

    void InitializeAds();
    void RequestBanner();
    void RequestSuccessBanner();
    void RequestLowEcpmInterstitial();
    void RequestHighEcpmInterstitial();
    void HandleOnAdClosedLow();
    void HandleOnAdClosedHigh();
    void InitVideoAds();

    bool initialized() const { return isAdInitialized; }

  private:
    // The shared guard: true when the operation may go on.
    bool guard();
    bool networkReachable() const;
    // Shows the high tier interstitial if loaded, else the low tier one; false when neither is.
    bool showInterstitial();
    void showRectangleBanner(ads::AdPosition corner);
    std::unique_ptr<ads::Interstitial> requestInterstitial(const std::string& unitId,
                                                           void (AdvertManager::*closed)());
    void openLink(const std::string& url);

    inline static Ref<AdvertManager> instance_;
    bool isAdInitialized = false;
    std::unique_ptr<ads::Interstitial> highEcpmInterstitialAd;
    std::unique_ptr<ads::Interstitial> lowEcpmInterstitialAd;
};

}  // namespace fd::game
