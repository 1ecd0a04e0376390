#include "app/headless_runner.h"

#include "platform/core/log.h"
#include "platform/services/app_control.h"

namespace fd {

int runHeadless(Engine& engine, const AppOptions& options) {
    World& world = engine.world();
    auto* app = world.findService<AppControl>();
    long frame = 0;
    while (true) {
        if (options.frames && frame >= *options.frames) break;
        if (options.seconds && frame * options.frameTime >= *options.seconds - 1e-9) break;
        if (app && app->quitRequested()) break;
        engine.frame(options.frameTime);
        ++frame;
    }
    log::info("ran {} frames ({:.2f} s of game time)", frame, world.time().now());
    return 0;
}

}  // namespace fd
