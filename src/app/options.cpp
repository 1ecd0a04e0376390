#include "app/options.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <regex>

namespace fd {

std::optional<int> parseOptions(int argc, char** argv, AppOptions& out) {
    CLI::App app{"Family Days: a story game about family life."};
    app.set_version_flag("--version", std::string("familydays ") + FD_VERSION);
    app.add_flag("--headless", out.headless, "Run without a window, with a fixed frame time");
    app.add_option("--scene", out.scene, "Scene to start in (a name from the scene index)");
    app.add_option("--frames", out.frames, "Stop after this many frames")
        ->check(CLI::PositiveNumber);
    app.add_option("--seconds", out.seconds, "Stop after this many seconds of game time")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", out.dataDir, "Folder of the saved progress and settings");
    app.add_option("--assets-dir", out.assetsDir, "Folder of the game's assets");
    app.add_flag("--validate", out.validate, "Load every scene, report errors and exit");
    app.add_flag("--offline", out.offline, "Behave as if no network were reachable");
    std::string window;
    app.add_option("--window", window, "Window size, e.g. 1280x720");
    app.add_flag("--fullscreen", out.fullscreen, "Start in full screen (F11 toggles)");
    app.add_option("--screenshot", out.screenshot,
                   "Draw offscreen and write the last frame to this PNG file");
    app.add_option("--level", out.level, "Start level N (0-39) through the loading screen")
        ->check(CLI::Range(0, 39));
    app.add_option("--autoplay", out.autoplay,
                   "Let the bot play these levels: a list such as 3,10,28 or 0-5, or all");
    app.add_option("--screenshot-dir", out.screenshotDir,
                   "With --autoplay in the window: keep pictures of each level's moments here");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!window.empty()) {
        std::smatch m;
        if (!std::regex_match(window, m, std::regex(R"((\d+)x(\d+))"))) {
            std::cerr << "--window expects WIDTHxHEIGHT, e.g. 1280x720\n";
            return 2;
        }
        out.windowWidth = std::stoi(m[1]);
        out.windowHeight = std::stoi(m[2]);
    }
    return std::nullopt;
}

}  // namespace fd
