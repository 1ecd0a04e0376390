#pragma once
// The desktop's ad kits: they never contact a network. Banners are placeholders in their
// screen positions; an interstitial (or video) is a panel over the game that the player closes
// with one click. The renderer draws what is shown; the windowed runner sends the clicks.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/kits/ads/ad_kit.h"
#include "platform/ui/rect.h"

namespace fd::ads {

class LocalAdKit : public BannerAdKit, public VideoAdKit {
  public:
    LocalAdKit();
    ~LocalAdKit() override;

    void initialize(const std::string& appId) override;
    std::unique_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                             AdPosition position) override;
    std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) override;

    bool isSupported() const override { return true; }
    bool isInitialized() const override { return videoReady_; }
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady() const override { return videoReady_; }
    void show() override;

    struct ShownBanner {
        Rect rect;
        std::string unitId;
    };
    // The loaded, shown banners on a screen of `screen` pixels.
    std::vector<ShownBanner> shownBanners(vec2 screen) const;
    // Where a banner of that size and position sits on the screen.
    static Rect bannerRect(BannerSize size, AdPosition position, vec2 screen);

    // The full-screen panel of an interstitial or video, when one is shown.
    bool panelShown() const;
    const std::string& panelTitle() const;
    // The player's click on the panel: closes it and tells its interstitial. False when no
    // panel was shown.
    bool closePanel();

  private:
    class Banner;
    class Panel;
    // Shared with the banners and interstitials, which may outlive the kit.
    struct State;
    std::shared_ptr<State> state_;
    bool videoReady_ = false;
};

}  // namespace fd::ads
