#pragma once
// familydays --autoplay LEVELS: the bot plays each level from the real scene files, entering it
// as the level selection does (the chosen level stored, then the loading screen), and prints one
// line per level: its number, whether it was won, and its game time.
#include <memory>
#include <ostream>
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
    const std::vector<AutoplayResult>& results() const { return results_; }
    bool allWon() const;

  private:
    bool startNext();
    void finish(bool won);

    Engine& engine_;
    std::vector<int> levels_;
    std::ostream& out_;
    size_t next_ = 0;
    std::unique_ptr<Bot> bot_;
    int level_ = -1;
    double started_ = 0.0;
    double limit_ = 0.0;
    std::vector<AutoplayResult> results_;
};

}  // namespace fd
