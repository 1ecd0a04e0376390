// familydays: the game in a window, its headless runner, the autoplay bot and the scene
// validator.
#include <iostream>

#include "app/autoplay/autoplay_runner.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "app/validate.h"
#include "app/windowed_runner.h"
#include "common/levels.h"
#include "game_registry.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"

namespace {

fd::WindowOptions windowOptions(const fd::AppOptions& options) {
    fd::WindowOptions w;
    w.width = options.windowWidth;
    w.height = options.windowHeight;
    w.fullscreen = options.fullscreen;
    w.screenshot = options.screenshot;
    w.offscreen = !options.screenshot.empty();
    // parseOptions caps --frames at INT_MAX, so the cast keeps the value.
    if (options.frames) w.frames = static_cast<int>(*options.frames);
    return w;
}

// Plays the chosen levels through one session that beforeFrame drives: it is called ahead of each
// frame, and in the headless loop a false return ends the run. The exit code is 0 only when the
// session's allWon holds at the end.
int runAutoplay(fd::Engine& engine, const fd::AppOptions& options) {
    fd::AutoplaySession session =
        options.autoplayFromTheMenu
            ? fd::AutoplaySession::fromTheMenu(engine, fd::game::kLevelCount - 1, std::cout)
            : fd::AutoplaySession(engine, options.autoplay, std::cout);
    if (options.headless) {
        while (session.beforeFrame())
            engine.frame(options.frameTime);
    } else {
        fd::WindowOptions w = windowOptions(options);
        // The callbacks hold the session by reference, so it has to outlive the runWindowed call
        // below.
        w.beforeFrame = [&] { return session.beforeFrame(); };
        if (!options.screenshotDir.empty()) {
            session.captureMomentsTo(options.screenshotDir);
            w.captureAfterFrame = [&] { return session.takeCapture(); };
            w.fixedStep = true;
            w.offscreen = true;
        }
        fd::runWindowed(engine, w);
    }
    return session.allWon() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    fd::AppOptions options;
    // A returned 0 also stops the program: the test is whether there is a code, not what its value
    // is.
    if (auto exit = fd::parseOptions(argc, argv, options, std::cout, std::cerr)) return *exit;

    // validateAll compares the scenes with this same global registry, so the game's classes must
    // be in it first.
    fd::registerGameComponents(fd::ComponentRegistry::global());
    fd::EngineOptions engineOptions;
    engineOptions.headless = options.headless || options.validate;
    engineOptions.assetsDir = options.assetsDir;
    engineOptions.dataDir = options.dataDir;
    engineOptions.offline = options.offline;
    fd::Engine engine(engineOptions);

    // The modes are tried in this order and each returns, so --validate wins over --autoplay, and
    // neither branch looks at --scene or --level.
    if (options.validate) return fd::validateAll(engine);
    if (!options.autoplay.empty()) return runAutoplay(engine, options);

    std::string scene = options.scene;
    if (options.level) {
        // As the level selection starts a level: store it, then the loading screen.
        engine.world().service<fd::Prefs>().setInt("Level", *options.level);
        // --level replaces whatever --scene asked for.
        scene = "Loading";
    }
    fd::LoadResult start = engine.scenes().loadNow(scene);
    if (!start.ok) {
        for (auto& e : start.errors)
            std::cerr << e.text() << "\n";
        std::cerr << "cannot start scene '" << scene << "'\n";
        return 1;
    }
    if (options.headless) return fd::runHeadless(engine, options);
    return fd::runWindowed(engine, windowOptions(options));
}
