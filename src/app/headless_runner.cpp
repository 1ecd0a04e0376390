/*
 * Steps the engine by a fixed frame time in a plain loop until a frame count, a game-time bound or
 * a quit request ends it.
 */
#include "app/headless_runner.h"

#include "platform/core/log.h"
#include "platform/services/app_control.h"

namespace fd {

namespace {
// Without --frames or --seconds a headless run still ends, after this much game time.
constexpr double kDefaultSeconds = 600.0;
}  // namespace

int runHeadless(Engine& engine, const AppOptions& options) {
    World& world = engine.world();
    auto* app = world.findService<AppControl>();
    std::optional<double> seconds = options.seconds;
    if (!options.frames && !seconds) {
        seconds = kDefaultSeconds;
        log::info(
            "headless run without --frames or --seconds: it stops after {:.0f} s of game time",
            *seconds);
    }
    long frame = 0;
    while (true) {
        if (options.frames && frame >= *options.frames) break;
        // Time is derived from the frame count, so 2 s at 1/60 s gives 120 frames; the small
        // margin keeps a product rounded just under the bound from adding one more.
        if (seconds && frame * options.frameTime >= *seconds - 1e-9) break;
        if (app && app->quitRequested()) break;
        engine.frame(options.frameTime);
        ++frame;
    }
    log::info("ran {} frames ({:.2f} s of game time)", frame, world.time().now());
    return 0;
}

}  // namespace fd
