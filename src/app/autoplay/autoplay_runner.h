#pragma once
// familydays --autoplay LEVELS: the bot plays each level from the real scene files, entering it
// as the level selection does (the chosen level stored, then the loading screen), and prints one
// line per level: its number, whether it was won, and its game time; then a line of totals.
// familydays --autoplay all plays the whole game as a player does, from the main menu: the
// level selection's highest open level, then each next level from the success panel's button.
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"

namespace fd {

class Bot;
class FrontEndBot;

struct AutoplayResult {
    int level = 0;
    bool won = false;
    double gameSeconds = 0.0;
};

// Plays the levels one after another, one frame at a time: call beforeFrame() before each frame
// of whatever runs the game (headless or the window) until it returns false.
class AutoplaySession {
  public:
    AutoplaySession(Engine& engine, std::vector<int> levels, std::ostream& out);
    // Starts at the main menu and goes on from the level the game has stored up to `lastLevel`
    // (the last of the game for all of it); a level lost ends the run, since the front end leads
    // on only from a success panel.
    static AutoplaySession fromTheMenu(Engine& engine, int lastLevel, std::ostream& out);
    ~AutoplaySession();

    bool beforeFrame();
    // Keeps pictures of each level's moments (an opening flight, walking, each conversation,
    // driving, the success panel, the next goal's beacon in view and its arrow at the screen's
    // edge) as DIR/level_NN_<moment>.png, and in a run from the menu of the front end's screens
    // as DIR/front_end_<moment>.png; takeCapture() names the frame just drawn.
    void captureMomentsTo(std::filesystem::path dir) { captureDir_ = std::move(dir); }
    std::filesystem::path takeCapture() { return std::exchange(capture_, {}); }
    const std::vector<AutoplayResult>& results() const { return results_; }
    bool allWon() const;

  private:
    struct FromTheMenu {};
    AutoplaySession(Engine& engine, FromTheMenu, int lastLevel, std::ostream& out);

    bool startNext();
    bool enterThroughTheFrontEnd();
    void begin(int level);
    bool playingTheLevel() const;
    bool playsAnotherLevel() const;
    bool end();
    void finish(bool won);
    void noticeMoments();
    void noticeGoal();
    void noticeFrontEnd();
    void capture(const std::string& moment);
    void captureAs(const std::string& file);

    Engine& engine_;
    std::vector<int> levels_;
    std::ostream& out_;
    // A run from the menu: its bot until the first level starts, and the last level it plays.
    std::unique_ptr<FrontEndBot> frontEnd_;
    int lastLevel_ = -1;
    double enteringSince_ = -1.0;
    size_t next_ = 0;
    std::unique_ptr<Bot> bot_;
    int level_ = -1;
    double started_ = 0.0;
    double limit_ = 0.0;
    std::vector<AutoplayResult> results_;
    std::filesystem::path captureDir_;
    std::filesystem::path capture_;
    std::set<std::string> captured_;
    double momentSince_ = -1.0;
    std::string momentKind_;
    double goalSince_ = -1.0;
    std::string goalKind_;
    int conversations_ = 0;
    double wonAt_ = -1.0;
    bool finishing_ = false;
    bool ended_ = false;
};

}  // namespace fd
