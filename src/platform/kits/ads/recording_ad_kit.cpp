/*
 * Turns ad calls into lines of text that tests can compare, with no ad behind them. The banner kit
 * shares its event list with the views and interstitials it creates, so their lines interleave in
 * call order and a destroy is still recorded if the kit has gone first. Interstitials also share
 * the set of filled units and a list of live fakes, through which the kit finds the one to close.
 * The video kit stands apart, with its own events and flags that tests set directly.
 */
#include "platform/kits/ads/recording_ad_kit.h"

#include <algorithm>

namespace fd::ads {

// These words become part of the recorded lines, so changing one changes what tests have to match.
const char* sizeName(BannerSize size) {
    switch (size) {
        case BannerSize::AdaptiveFullWidth:
            return "adaptive-full-width";
        case BannerSize::MediumRectangle:
            return "medium-rectangle";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

const char* positionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::TopLeft:
            return "top-left";
        case AdPosition::TopRight:
            return "top-right";
    }
    return "?";
}

using Events = std::shared_ptr<std::vector<std::string>>;

class RecordingBannerKit::Banner : public BannerView {
  public:
    Banner(Events events, std::string unit) : events_(std::move(events)), unit_(std::move(unit)) {}
    ~Banner() override { record("destroy"); }
    void load() override { record("load"); }
    void show() override { record("show"); }
    void hide() override { record("hide"); }
    void setPosition(AdPosition position) override {
        events_->push_back("banner move " + unit_ + " " + positionName(position));
    }

  private:
    void record(const char* what) {
        events_->push_back(std::string("banner ") + what + " " + unit_);
    }
    Events events_;
    std::string unit_;
};

// Each fake lists itself among the live ones from construction to destruction, which is how the
// kit reaches an interstitial that its caller owns.
class RecordingBannerKit::Fake : public Interstitial {
  public:
    Fake(Events events, std::shared_ptr<std::set<std::string>> filled,
         std::shared_ptr<std::vector<Fake*>> all, std::string unit)
        : events_(std::move(events)),
          filled_(std::move(filled)),
          all_(std::move(all)),
          unit_(std::move(unit)) {
        all_->push_back(this);
    }
    ~Fake() override {
        record("destroy");
        // The constructor added this entry, so the search finds it, and the order of the others is
        // kept.
        all_->erase(std::find(all_->begin(), all_->end(), this));
    }
    void load() override {
        record("load");
        loaded_ = true;
    }
    // The filled set is read at the time of the call, so filling a unit after its load still makes
    // it ready, and unfilling takes that away. Once shown, a fake does not report loaded again,
    // even after another load.
    bool isLoaded() const override { return loaded_ && !shown_ && filled_->count(unit_) > 0; }
    // Recorded and marked as shown even when not loaded, so a test can see a premature show.
    void show() override {
        record("show");
        shown_ = true;
    }
    void onClosed(std::function<void()> reaction) override { closed_ = std::move(reaction); }

    const std::string& unit() const { return unit_; }
    bool shown() const { return shown_; }
    // Runs the closed reaction last: it may release this interstitial.
    void close() {
        // Recorded before the reaction, so any lines the reaction causes come after it.
        record("closed");
        if (closed_) {
            // Releasing this object would destroy closed_ while it runs; the local copy keeps the
            // callable alive until it returns.
            auto reaction = closed_;
            reaction();
        }
    }

  private:
    void record(const char* what) {
        events_->push_back(std::string("interstitial ") + what + " " + unit_);
    }
    Events events_;
    std::shared_ptr<std::set<std::string>> filled_;
    std::shared_ptr<std::vector<Fake*>> all_;
    std::string unit_;
    bool loaded_ = false;
    bool shown_ = false;
    std::function<void()> closed_;
};

RecordingBannerKit::RecordingBannerKit()
    : events_(std::make_shared<std::vector<std::string>>()),
      filled_(std::make_shared<std::set<std::string>>()),
      interstitials_(std::make_shared<std::vector<Fake*>>()) {}

RecordingBannerKit::~RecordingBannerKit() = default;

void RecordingBannerKit::initialize(const std::string& appId) {
    events_->push_back("initialize " + appId);
}

std::unique_ptr<BannerView> RecordingBannerKit::createBanner(const std::string& unitId,
                                                             BannerSize size, AdPosition position) {
    events_->push_back("banner create " + unitId + " " + sizeName(size) + " " +
                       positionName(position));
    return std::make_unique<Banner>(events_, unitId);
}

std::unique_ptr<Interstitial> RecordingBannerKit::createInterstitial(const std::string& unitId) {
    events_->push_back("interstitial create " + unitId);
    return std::make_unique<Fake>(events_, filled_, interstitials_, unitId);
}

bool RecordingBannerKit::close(const std::string& unitId) {
    for (Fake* f : *interstitials_)
        if (f->unit() == unitId && f->shown()) {
            // The reaction may create or release interstitials and so change the list being
            // walked. Returning straight away avoids using the loop's iterator again.
            f->close();
            return true;
        }
    return false;
}

std::vector<std::string> RecordingBannerKit::eventsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& e : *events_)
        if (e.rfind(prefix, 0) == 0) found.push_back(e);
    return found;
}

void RecordingVideoKit::initialize(const std::string& gameId, bool testMode) {
    // Initialising does not make a video ready; that stays with the test's own flag.
    initialized_ = true;
    events_.push_back("video initialize " + gameId + (testMode ? " test" : ""));
}

void RecordingVideoKit::show() {
    events_.push_back("video show");
}

}  // namespace fd::ads
