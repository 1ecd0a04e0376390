/*
 * Reads the command line in two passes. CLI11 first fills flags, names and paths directly into the
 * options and leaves the values that need a check as text; checkValues then converts those that
 * were given. A value that is not accepted is thrown as a BadValue, which parseOptions turns, like
 * CLI11's own parse errors, into a message on the error stream and exit code 2. Because the
 * options are filled as parsing goes on, they may be half set when a code is returned.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/autoplay/level_list.h"
#include "level/LevelSetup.h"

namespace fd {

namespace {

// The largest window side SDL opens.
constexpr long kMaxWindowSide = 16384;

// A value the option does not take: one line naming the option and what it takes.
struct BadValue {
    std::string line;
};

// Never returns, so callers can use the checked value straight after the test that leads here.
[[noreturn]] void reject(const std::string& option, const std::string& accepts,
                         const std::string& given) {
    throw BadValue{option + ": expects " + accepts + ", got '" + given + "'"};
}

std::optional<long> wholeNumber(std::string_view text, long min, long max) {
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: '12a' stops at the a, and a number too large for long sets
    // ec. Both bounds are themselves allowed.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

long count(const std::string& option, const std::string& text, long min, long max,
           const std::string& what) {
    std::optional<long> value = wholeNumber(text, min, max);
    if (!value)
        reject(option, what + " from " + std::to_string(min) + " to " + std::to_string(max), text);
    return *value;
}

double positiveSeconds(const std::string& option, const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod reads 'inf' and 'nan' as numbers and turns an overflow such as 1e999 into infinity,
    // so the finite check is needed beside the end check. '0.5' passes, '5s' does not.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0.0)
        reject(option, "a number of seconds above 0", text);
    return value;
}

// WIDTHxHEIGHT, each side a size SDL can open.
void windowSize(const std::string& text, AppOptions& out) {
    // For '1280x720' x is 4, leaving '1280' and '720'. Only the first x splits, so '1280x720x2'
    // fails on its second part.
    size_t x = text.find('x');
    std::string accepts = "WIDTHxHEIGHT with each side from 1 to " +
                          std::to_string(kMaxWindowSide) + ", e.g. 1280x720";
    if (x == std::string::npos) reject("--window", accepts, text);
    std::optional<long> width = wholeNumber(std::string_view(text).substr(0, x), 1, kMaxWindowSide);
    std::optional<long> height =
        wholeNumber(std::string_view(text).substr(x + 1), 1, kMaxWindowSide);
    // Both sides are checked before either is stored, so a bad height leaves the default width in
    // place.
    if (!width || !height) reject("--window", accepts, text);
    out.windowWidth = static_cast<int>(*width);
    out.windowHeight = static_cast<int>(*height);
}

std::vector<int> levelList(const std::string& text) {
    std::string error;
    std::optional<std::vector<int>> levels = parseLevelList(text, error);
    if (!levels)
        throw BadValue{"--autoplay: " + error +
                       " (it takes levels such as 3,10,28, ranges such as 0-5, or all)"};
    return *levels;
}

// The options that take a value, read as text and checked here so that every fault reads alike.
struct ValueTexts {
    std::string frames, seconds, window, level, autoplay;
};

void checkValues(const CLI::App& app, const ValueTexts& texts, AppOptions& out) {
    // An option left out is skipped and keeps its default; its empty text would otherwise fail the
    // check.
    auto given = [&](const char* name) { return app.count(name) > 0; };
    if (given("--frames"))
        out.frames = count("--frames", texts.frames, 1, INT_MAX, "a frame count");
    if (given("--seconds")) out.seconds = positiveSeconds("--seconds", texts.seconds);
    if (given("--window")) windowSize(texts.window, out);
    if (given("--level"))
        out.level = static_cast<int>(
            count("--level", texts.level, 0, game::kLevelCount - 1, "a level number"));
    if (given("--autoplay")) {
        out.autoplay = levelList(texts.autoplay);
        // Only the word all sets the flag; 0-39 lists the same levels but leaves it false, and
        // runAutoplay then builds the session from the list.
        out.autoplayFromTheMenu = texts.autoplay == "all";
    }
}

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, AppOptions& out, std::ostream& outStream,
                                std::ostream& err) {
    CLI::App app{"Family Days: a story game about family life."};
    app.set_version_flag("--version", std::string("familydays ") + FD_VERSION);
    ValueTexts texts;
    app.add_flag("--headless", out.headless, "Run without a window, with a fixed frame time");
    app.add_option("--scene", out.scene, "Scene to start in (a name from the scene index)");
    app.add_option("--frames", texts.frames, "Stop after this many frames");
    app.add_option("--seconds", texts.seconds, "Stop after this many seconds of game time");
    app.add_option("--data-dir", out.dataDir, "Folder of the saved progress and settings");
    app.add_option("--assets-dir", out.assetsDir, "Folder of the game's assets");
    app.add_flag("--validate", out.validate, "Load every scene, report errors and exit");
    app.add_flag("--offline", out.offline, "Behave as if no network were reachable");
    app.add_option("--window", texts.window, "Window size, e.g. 1280x720");
    app.add_flag("--fullscreen", out.fullscreen, "Start in full screen (F11 toggles)");
    app.add_option("--screenshot", out.screenshot,
                   "Draw offscreen and write the last frame to this PNG file");
    app.add_option("--level", texts.level, "Start level N (0-39) through the loading screen");
    app.add_option("--autoplay", texts.autoplay,
                   "Let the bot play these levels: a list such as 3,10,28 or 0-5, or all (the "
                   "whole game from the main menu)");
    app.add_option("--screenshot-dir", out.screenshotDir,
                   "With --autoplay in the window: keep pictures of each level's moments here");
    try {
        app.parse(argc, argv);
        // Has to follow parse, which fills the texts, and stay inside the try, because the checks
        // throw BadValue.
        checkValues(app, texts, out);
    } catch (const CLI::Success& e) {
        // CLI::Success derives from CLI::ParseError, so this handler has to come first, or --help
        // would be reported as an error with code 2.
        return app.exit(e, outStream, err);  // --help, --version
    } catch (const CLI::ParseError& e) {
        err << e.what() << " (see --help)\n";
        return 2;
    } catch (const BadValue& bad) {
        err << bad.line << "\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace fd
