#include "app/autoplay/autoplay_runner.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/autoplay/bot.h"
#include "app/autoplay/front_end_bot.h"
#include "level/GameManager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/kits/minimap/minimap.h"
#include "platform/kits/minimap/minimap_marker.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/goal_beacons.h"

namespace fd {

namespace {
// A run from the menu gives up when the front end leads into no level for this long: the menu's
// first launch, the level selection and the loading screen take a person well under a minute.
constexpr double kFrontEndSeconds = 60.0;
}  // namespace

AutoplaySession::AutoplaySession(Engine& engine, std::vector<int> levels, std::ostream& out)
    : engine_(engine), levels_(std::move(levels)), out_(out) {}

AutoplaySession AutoplaySession::fromTheMenu(Engine& engine, int lastLevel, std::ostream& out) {
    return AutoplaySession(engine, FromTheMenu{}, lastLevel, out);
}

AutoplaySession::AutoplaySession(Engine& engine, FromTheMenu, int lastLevel, std::ostream& out)
    : engine_(engine),
      out_(out),
      frontEnd_(std::make_unique<FrontEndBot>(engine)),
      lastLevel_(lastLevel) {}

AutoplaySession::~AutoplaySession() = default;

bool AutoplaySession::allWon() const {
    bool every = std::all_of(results_.begin(), results_.end(), [](auto& r) { return r.won; });
    if (frontEnd_) return every && !results_.empty() && results_.back().level == lastLevel_;
    return every && results_.size() == levels_.size();
}

bool AutoplaySession::beforeFrame() {
    if (ended_) return false;
    if (finishing_) {  // the success picture was taken of the frame just drawn
        finishing_ = false;
        finish(true);
    }
    if (!bot_ && !(frontEnd_ ? enterThroughTheFrontEnd() : startNext())) return end();
    if (!bot_) return true;  // on the way into the next level
    double now = engine_.world().time().unscaledNow();
    double played = now - started_;
    if (!playingTheLevel()) {
        finish(false);
        return beforeFrame();
    }
    if (bot_->won()) {
        if (captureDir_.empty()) {
            finish(true);
            return beforeFrame();
        }
        // The success panel is given a moment to show in full before its picture.
        if (wonAt_ < 0) wonAt_ = now;
        bot_->act();
        if (now - wonAt_ >= 2.5) {
            capture("success");
            finishing_ = true;
        }
        return true;
    }
    if (played >= limit_) {
        log::error("bot: level {} not won in {:.0f} s: {}", level_, limit_, bot_->status());
        finish(false);
        return beforeFrame();
    }
    if (!captureDir_.empty()) {
        noticeMoments();
        noticeGoal();
    }
    bot_->act();
    return true;
}

// The game is on its way into the level or in it: not in another level, nor gone back to the
// front end (which a level whose zone cannot be played does at once); logs which when not.
bool AutoplaySession::playingTheLevel() const {
    const std::string& scene = engine_.scenes().currentScene();
    if (scene != "Loading" && scene != "Gameplay") {
        log::error("bot: level {} left for the scene '{}'", level_, scene);
        return false;
    }
    auto* gm = engine_.world().findByType<game::GameManager>();
    if (gm && gm->started() && gm->Level != level_) {
        log::error("bot: the gameplay scene plays level {}, not level {}", gm->Level, level_);
        return false;
    }
    return true;
}

void AutoplaySession::begin(int level) {
    level_ = level;
    started_ = engine_.world().time().unscaledNow();
    LevelPlan plan = planFor(level_);
    limit_ = plan.timeLimit;
    bot_ = std::make_unique<Bot>(engine_, std::move(plan));
    enteringSince_ = -1.0;
}

// Stores the level the way the level selection does, and opens it through the loading screen.
bool AutoplaySession::startNext() {
    while (next_ < levels_.size()) {
        int level = levels_[next_++];
        Prefs& prefs = engine_.world().service<Prefs>();
        prefs.setInt("Level", level);
        prefs.setInt("SavedLevel", std::max(prefs.getInt("SavedLevel"), level));
        begin(level);
        if (engine_.scenes().loadNow("Loading").ok) return true;
        finish(false);
    }
    return false;
}

// A run from the menu goes on after a level won, up to its last level.
bool AutoplaySession::playsAnotherLevel() const {
    return results_.empty() || (results_.back().won && results_.back().level < lastLevel_);
}

// Into the next level of a run from the menu, as the front end leads there: the first through
// the menu and the level selection, each later one from the success panel. The level begins
// when the loading screen shows.
bool AutoplaySession::enterThroughTheFrontEnd() {
    if (!playsAnotherLevel()) return false;
    double now = engine_.world().time().unscaledNow();
    if (enteringSince_ < 0) {
        enteringSince_ = now;
        if (results_.empty() && !engine_.scenes().loadNow("MainMenu").ok) return false;
    }
    const std::string& scene = engine_.scenes().currentScene();
    std::optional<int> next =
        results_.empty() ? frontEnd_->started() : std::optional(results_.back().level + 1);
    if (scene == "Loading" && next) {
        begin(*next);
        return true;
    }
    if (now - enteringSince_ > kFrontEndSeconds) {
        log::error("bot: the front end led into no level in {:.0f} s (in '{}')", kFrontEndSeconds,
                   scene);
        return false;
    }
    if (results_.empty() && !captureDir_.empty()) noticeFrontEnd();
    frontEnd_->act();
    return true;
}

bool AutoplaySession::end() {
    if (ended_) return false;
    ended_ = true;
    int won = static_cast<int>(
        std::count_if(results_.begin(), results_.end(), [](auto& r) { return r.won; }));
    double seconds = 0.0;
    for (const AutoplayResult& r : results_)
        seconds += r.gameSeconds;
    size_t planned = levels_.size();
    if (frontEnd_) planned = lastLevel_ + 1 - (results_.empty() ? 0 : results_.front().level);
    char line[96];
    std::snprintf(line, sizeof line, "total: %d of %zu levels won in %.1f s of game time", won,
                  planned, seconds);
    out_ << line << std::endl;
    return false;
}

// A moment is worth a picture once it has lasted a little: an opening flight, the father
// walking, walking with a wall close behind him, a conversation with its line typed, the car
// under way, an activity's button on screen or held. The first frame in play is the level's
// start view.
void AutoplaySession::noticeMoments() {
    std::string kind = !bot_->inPlay()   ? (bot_->flying() ? "flight" : "")
                       : bot_->talking() ? "conversation"
                       : bot_->driving() ? "car"
                       : bot_->acting()  ? "activity"
                       : bot_->byAWall() ? "by_a_wall"
                                         : "walking";
    if (bot_->inPlay()) capture("start");
    double now = engine_.world().time().unscaledNow();
    if (kind != momentKind_) {
        momentKind_ = kind;
        momentSince_ = now;
        if (kind == "conversation") ++conversations_;
    }
    double wanted = kind == "car"         ? 4.0
                    : kind == "walking"   ? 1.2
                    : kind == "flight"    ? 2.5
                    : kind == "activity"  ? 0.8
                    : kind == "by_a_wall" ? 0.5
                                          : 1.5;
    if (kind.empty() || now - momentSince_ < wanted) return;
    // Each conversation of a level has a picture of its own.
    if (kind == "conversation" && conversations_ > 1) kind += "_" + std::to_string(conversations_);
    capture(kind);
}

namespace {

// How the next goal shows in the view of the camera that fills the screen: "goal" for a beacon
// in view (far enough to look like one), "goal_arrow" for an arrow at the edge, "" for none.
std::string goalSight(const World& world) {
    const Minimap* map = world.findByType<Minimap>();
    if (!map || map->unfolded() < 1.0f || world.time().scale() <= 0.0f) return "";
    const Camera* camera = nullptr;
    for (const Camera* c : world.findAllByType<Camera>())
        if (c->isActiveAndEnabled() && (!camera || c->depth > camera->depth)) camera = c;
    if (!camera) return "";
    const glm::ivec4 px = camera->pixelRect(1280, 720);
    const Rect view{{0, 0}, {static_cast<float>(px.z), static_cast<float>(px.w)}};
    const glm::mat4 viewProjection =
        camera->projectionMatrix(view.size().x / std::max(view.size().y, 1.0f)) *
        camera->viewMatrix();
    for (const MinimapMarker* m : world.findAllByType<MinimapMarker>()) {
        if (!m->isActiveAndEnabled() || !m->beacon) continue;
        vec3 place = m->object().position();
        if (glm::distance(place, camera->object().position()) < 8.0f) continue;
        return placeBeacon(viewProjection, view, place, 7.0f, view).onScreen ? "goal"
                                                                             : "goal_arrow";
    }
    return "";
}

}  // namespace

void AutoplaySession::noticeGoal() {
    std::string kind = bot_->inPlay() && !bot_->talking() ? goalSight(engine_.world()) : "";
    double now = engine_.world().time().unscaledNow();
    if (kind != goalKind_) {
        goalKind_ = kind;
        goalSince_ = now;
    }
    if (!kind.empty() && now - goalSince_ >= 1.0) capture(kind);
}

// The front end on the way into the first level, each screen once it has settled (the menu
// behind its opening cover for 3 s, the level panel with its statement): front_end_<moment>.png.
void AutoplaySession::noticeFrontEnd() {
    World& world = engine_.world();
    const std::string& scene = engine_.scenes().currentScene();
    std::string kind = scene == "MainMenu"
                           ? (world.findObject("Sound Settings") ? "sound_settings" : "menu")
                       : scene == "LevelSelector"
                           ? (world.findObject("Level Panel") ? "level_panel" : "level_selection")
                           : "";
    double now = world.time().unscaledNow();
    if (kind != momentKind_) {
        momentKind_ = kind;
        momentSince_ = now;
    }
    // Each a little before the bot presses on.
    double wanted = kind == "menu"              ? 3.4
                    : kind == "level_selection" ? 1.8
                    : kind == "level_panel"     ? 2.4
                                                : 0.5;
    if (!kind.empty() && now - momentSince_ >= wanted) captureAs("front_end_" + kind + ".png");
}

void AutoplaySession::capture(const std::string& moment) {
    char name[64];
    std::snprintf(name, sizeof name, "level_%02d_%s.png", level_, moment.c_str());
    captureAs(name);
}

void AutoplaySession::captureAs(const std::string& file) {
    if (!capture_.empty() || !captured_.insert(file).second) return;  // one picture a frame
    std::filesystem::create_directories(captureDir_);
    capture_ = captureDir_ / file;
}

void AutoplaySession::finish(bool won) {
    wonAt_ = -1.0;
    momentKind_.clear();
    goalKind_.clear();
    conversations_ = 0;
    AutoplayResult r{level_, won, engine_.world().time().unscaledNow() - started_};
    char line[96];
    std::snprintf(line, sizeof line, "level %2d: %s in %.1f s of game time", r.level,
                  r.won ? "won" : "NOT WON", r.gameSeconds);
    out_ << line << std::endl;
    results_.push_back(r);
    bot_.reset();
}

}  // namespace fd
