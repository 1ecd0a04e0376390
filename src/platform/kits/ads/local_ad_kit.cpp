/*
 * Keeps placeholder ads as plain in-memory objects that a renderer can query. The kit, its banners
 * and its interstitials share one State: a banner enters itself in the list there for its
 * lifetime, and an interstitial or video claims the single panel slot when shown. An interstitial
 * must be loaded before it can take the slot, and a video needs the video kit initialised first.
 * Closing the panel frees the slot and then runs the reaction of the interstitial that held it.
 */
#include "platform/kits/ads/local_ad_kit.h"

#include <algorithm>
#include <functional>

#include "platform/core/log.h"

namespace fd::ads {

// The pointers here own nothing. Each object removes its own entry in its destructor, so neither
// the list nor the owner outlives what it points to.
struct LocalAdKit::State {
    std::vector<Banner*> banners;
    bool panelShown = false;
    std::string panelTitle;
    Panel* panelOwner = nullptr;  // the shown interstitial; nullptr for a video
};

class LocalAdKit::Banner : public BannerView {
  public:
    Banner(std::shared_ptr<State> state, std::string unit, BannerSize size, AdPosition position)
        : state_(std::move(state)), unit_(std::move(unit)), size_(size), position_(position) {
        state_->banners.push_back(this);
    }
    ~Banner() override { std::erase(state_->banners, this); }
    void load() override { loaded_ = true; }
    void show() override { shown_ = true; }
    void hide() override { shown_ = false; }
    void setPosition(AdPosition position) override { position_ = position; }

    bool visible() const { return loaded_ && shown_; }
    const std::string& unit() const { return unit_; }
    BannerSize size() const { return size_; }
    AdPosition position() const { return position_; }

  private:
    std::shared_ptr<State> state_;
    std::string unit_;
    BannerSize size_;
    AdPosition position_;
    bool loaded_ = false;
    // A new banner view shows itself once loaded, as the phone kits' views do.
    bool shown_ = true;
};

class LocalAdKit::Panel : public Interstitial {
  public:
    Panel(std::shared_ptr<State> state, std::string unit)
        : state_(std::move(state)), unit_(std::move(unit)) {}
    ~Panel() override {
        // Released while shown: the panel goes with it.
        if (state_->panelOwner == this) {
            state_->panelShown = false;
            state_->panelOwner = nullptr;
        }
    }
    void load() override { loaded_ = true; }
    bool isLoaded() const override { return loaded_; }
    void show() override {
        // There is one panel slot, so a show while it is taken is dropped. The interstitial stays
        // loaded then and can be shown later without another load.
        if (!loaded_ || state_->panelShown) return;
        loaded_ = false;  // an interstitial shows once per load
        state_->panelShown = true;
        state_->panelTitle = "Advertisement";
        state_->panelOwner = this;
    }
    void onClosed(std::function<void()> reaction) override { reaction_ = std::move(reaction); }
    const std::function<void()>& reaction() const { return reaction_; }

  private:
    std::shared_ptr<State> state_;
    std::string unit_;
    bool loaded_ = false;
    std::function<void()> reaction_;
};

LocalAdKit::LocalAdKit() : state_(std::make_shared<State>()) {}
LocalAdKit::~LocalAdKit() = default;

void LocalAdKit::initialize(const std::string& appId) {
    log::info("local ad kit: initialised for {} (placeholders, no network)", appId);
}

std::unique_ptr<BannerView> LocalAdKit::createBanner(const std::string& unitId, BannerSize size,
                                                     AdPosition position) {
    return std::make_unique<Banner>(state_, unitId, size, position);
}

std::unique_ptr<Interstitial> LocalAdKit::createInterstitial(const std::string& unitId) {
    return std::make_unique<Panel>(state_, unitId);
}

void LocalAdKit::initialize(const std::string& gameId, bool testMode) {
    log::info("local video kit: initialised for {}{}", gameId, testMode ? " (test mode)" : "");
    // Showing a video does not clear this flag, so after one initialise videos can be shown again
    // and again.
    videoReady_ = true;
}

void LocalAdKit::show() {
    if (!videoReady_ || state_->panelShown) return;
    state_->panelShown = true;
    state_->panelTitle = "Video advertisement";
    // With no owner, closing the panel runs no reaction.
    state_->panelOwner = nullptr;
}

// On a 1920 x 1080 screen dp is 1.5, so the full-width banner is 1920 x 90 and the rectangle 450 x
// 375, with its left edge at 1470 for TopRight and 735 for Top. Below 360 lines dp stays at 0.5.
Rect LocalAdKit::bannerRect(BannerSize size, AdPosition position, vec2 screen) {
    // Sizes are the phone kits' density-independent pixels, taken at 720 lines per screen.
    float dp = std::max(screen.y / 720.0f, 0.5f);
    vec2 extent = size == BannerSize::AdaptiveFullWidth ? vec2(screen.x, 60.0f * dp)
                                                        : vec2(300.0f, 250.0f) * dp;
    float x = position == AdPosition::TopLeft    ? 0.0f
              : position == AdPosition::TopRight ? screen.x - extent.x
                                                 : (screen.x - extent.x) * 0.5f;
    return {{x, 0.0f}, {x + extent.x, extent.y}};
}

std::vector<LocalAdKit::ShownBanner> LocalAdKit::shownBanners(vec2 screen) const {
    std::vector<ShownBanner> shown;
    // The list is in creation order, so the result is too.
    for (const Banner* b : state_->banners)
        if (b->visible())
            shown.push_back({bannerRect(b->size(), b->position(), screen), b->unit()});
    return shown;
}

bool LocalAdKit::panelShown() const {
    return state_->panelShown;
}
const std::string& LocalAdKit::panelTitle() const {
    return state_->panelTitle;
}

bool LocalAdKit::closePanel() {
    if (!state_->panelShown) return false;
    Panel* owner = state_->panelOwner;
    // The slot is freed before the reaction runs, so the reaction can show another ad at once. If
    // it releases the closed interstitial instead, that destructor no longer finds itself as owner
    // and leaves a newly shown panel alone.
    state_->panelShown = false;
    state_->panelOwner = nullptr;
    // The reaction may release the interstitial: take a copy and touch nothing after it.
    std::function<void()> reaction = owner ? owner->reaction() : nullptr;
    if (reaction) reaction();
    return true;
}

}  // namespace fd::ads
