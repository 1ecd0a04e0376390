#pragma once
// Ad kits for tests: they show nothing and record every call as a line of text, in order
// ("banner create unit-id medium-rectangle top-left", "interstitial show unit-id", ...).
// Tests decide which ad units fill and which video is ready, and close interstitials.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/kits/ads/ad_kit.h"

namespace fd::ads {

class RecordingBannerKit : public BannerAdKit {
  public:
    RecordingBannerKit();
    ~RecordingBannerKit() override;

    void initialize(const std::string& appId) override;
    std::unique_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                             AdPosition position) override;
    std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) override;

    // Interstitials of these units report loaded once loaded.
    void fill(const std::string& unitId) { filled_->insert(unitId); }
    void unfill(const std::string& unitId) { filled_->erase(unitId); }
    // The player closes the shown interstitial of `unitId`; false when none is shown.
    bool close(const std::string& unitId);

    const std::vector<std::string>& events() const { return *events_; }
    void clearEvents() { events_->clear(); }
    // Lines that start with `prefix`.
    std::vector<std::string> eventsStartingWith(const std::string& prefix) const;

  private:
    class Banner;
    class Fake;
    std::shared_ptr<std::vector<std::string>> events_;
    std::shared_ptr<std::set<std::string>> filled_;
    std::shared_ptr<std::vector<Fake*>> interstitials_;
};

class RecordingVideoKit : public VideoAdKit {
  public:
    bool supported = true;
    bool ready = false;

    bool isSupported() const override { return supported; }
    bool isInitialized() const override { return initialized_; }
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady() const override { return ready; }
    void show() override;

    const std::vector<std::string>& events() const { return events_; }
    void clearEvents() { events_.clear(); }

  private:
    bool initialized_ = false;
    std::vector<std::string> events_;
};

const char* sizeName(BannerSize size);
const char* positionName(AdPosition position);

}  // namespace fd::ads
