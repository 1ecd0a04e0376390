#pragma once
// familydays --autoplay LEVELS: the bot plays each level from the real scene files, entering it
// as the level selection does (the chosen level stored, then the loading screen), and prints one
// line per level: its number, whether it was won, and its game time.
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
    ~AutoplaySession();

    bool beforeFrame();
    // Keeps pictures of each level's moments (an opening flight, walking, each conversation,
    // driving, the success panel, the next goal's beacon in view and its arrow at the screen's
    // edge) as DIR/level_NN_<moment>.png; takeCapture() names the frame just drawn.
    void captureMomentsTo(std::filesystem::path dir) { captureDir_ = std::move(dir); }
    std::filesystem::path takeCapture() { return std::exchange(capture_, {}); }
    const std::vector<AutoplayResult>& results() const { return results_; }
    bool allWon() const;

  private:
    bool startNext();
    void finish(bool won);
    void noticeMoments();
    void noticeGoal();
    void capture(const std::string& moment);

    Engine& engine_;
    std::vector<int> levels_;
    std::ostream& out_;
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
};

}  // namespace fd
