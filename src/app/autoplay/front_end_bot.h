#pragma once
// Takes the game into the level a player plays next, through the interface only: from the main
// menu (on a first launch the sound settings the menu points to, then play), then on the level
// selection the highest level that stands open and its panel's play button; or from a success
// panel, its next-level button.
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
    static constexpr double kLookSeconds = 0.8;  // a person looks at a screen before pressing on

    void inTheMenu();
    void inTheLevelSelection();
    void onTheSuccessPanel();
    std::optional<int> highestOpenLevel() const;
    Seen press(Object* widget, double lookSeconds = kLookSeconds);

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
