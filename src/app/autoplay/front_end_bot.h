#pragma once
// Takes the game from the main menu into the level a player continues with, through the
// interface only: on a first launch the sound settings the menu points to, then play, then on
// the level selection the highest level that stands open, and its panel's play button.
#include <optional>
#include <string>

#include "platform/engine/engine.h"

namespace fd {

class FrontEndBot {
  public:
    explicit FrontEndBot(Engine& engine) : engine_(engine) {}

    // Looks and acts; called before each frame.
    void act();
    // The level whose panel's play button was pressed; nothing before.
    std::optional<int> started() const { return started_; }

  private:
    enum class Seen { No, Looking, Pressed };

    void inTheMenu();
    void inTheLevelSelection();
    std::optional<int> highestOpenLevel() const;
    Seen press(Object* widget);

    Engine& engine_;
    std::string scene_;
    double sceneSince_ = 0.0;
    double lastTap_ = -10.0;
    // The widget about to be pressed (compared, never followed: it may be gone) and since when.
    const Object* lookedAt_ = nullptr;
    double lookedSince_ = 0.0;
    std::optional<int> chosen_;
    std::optional<int> started_;
};

}  // namespace fd
