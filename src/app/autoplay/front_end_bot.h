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
    void inTheMenu();
    void inTheLevelSelection();
    std::optional<int> highestOpenLevel() const;
    bool tapWhenShown(const char* name);
    void tap(Object& widget);

    Engine& engine_;
    std::string scene_;
    double sceneSince_ = 0.0;
    double lastTap_ = -10.0;
    std::optional<int> chosen_;
    std::optional<int> started_;
};

}  // namespace fd
