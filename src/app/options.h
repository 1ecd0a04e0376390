#pragma once
// The command line of familydays.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace fd {

struct AppOptions {
    bool headless = false;
    std::string scene = "MainMenu";
    std::optional<long> frames;
    std::optional<double> seconds;
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    bool validate = false;
    bool offline = false;
    double frameTime = 1.0 / 60.0;  // headless runs advance this fixed step
    // Windowed game.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::filesystem::path screenshot;
    // Start straight in a level (through the loading screen), or let the bot play levels.
    std::optional<int> level;
    std::vector<int> autoplay;            // empty: no bot
    bool autoplayFromTheMenu = false;     // "all": the whole game, through the front end
    std::filesystem::path screenshotDir;  // the bot's pictures of each level's moments
};

// Parses argv, every value with its range; returns an exit code when the program should stop:
// 0 after --help or --version (printed to `out`), 2 for a bad command line, reported on `err`
// as one line naming the option and what it accepts.
std::optional<int> parseOptions(int argc, char** argv, AppOptions& out, std::ostream& outStream,
                                std::ostream& err);

}  // namespace fd
