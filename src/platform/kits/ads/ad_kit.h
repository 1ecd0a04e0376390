#pragma once
// The two advertising kits as the game sees them: a banner and interstitial kit and a video kit.
// The engine registers one implementation of each as a world service (the desktop build's local
// kit; tests use a recording fake). Destroying a banner view or an interstitial is releasing it.
#include <functional>
#include <memory>
#include <string>

namespace fd::ads {

enum class BannerSize {
    AdaptiveFullWidth,  // the full width of the screen, the kit's own height
    MediumRectangle,    // 300 x 250
};

enum class AdPosition { Top, TopLeft, TopRight };

class BannerView {
  public:
    virtual ~BannerView() = default;
    // Loads with a default ad request.
    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setPosition(AdPosition position) = 0;
};

class Interstitial {
  public:
    virtual ~Interstitial() = default;
    // Loads with a default ad request; a failed load simply never reports loaded.
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    // Called on the main thread each time the player closes the shown interstitial. The
    // reaction may release this interstitial, so the kit must not touch it afterwards.
    virtual void onClosed(std::function<void()> reaction) = 0;
};

class BannerAdKit {
  public:
    virtual ~BannerAdKit() = default;
    virtual void initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                                     AdPosition position) = 0;
    virtual std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) = 0;
};

class VideoAdKit {
  public:
    virtual ~VideoAdKit() = default;
    virtual bool isSupported() const = 0;
    virtual bool isInitialized() const = 0;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    // Whether the default placement has a video ready.
    virtual bool isReady() const = 0;
    // Shows the default placement.
    virtual void show() = 0;
};

}  // namespace fd::ads
