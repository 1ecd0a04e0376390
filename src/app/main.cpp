// familydays: the game, its headless runner and its scene validator.
#include <iostream>

#include "app/headless_runner.h"
#include "app/options.h"
#include "app/validate.h"
#include "game_registry.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

int main(int argc, char** argv) {
    fd::AppOptions options;
    if (auto exit = fd::parseOptions(argc, argv, options)) return *exit;

    fd::registerGameComponents(fd::ComponentRegistry::global());
    fd::EngineOptions engineOptions;
    engineOptions.headless = options.headless || options.validate;
    engineOptions.assetsDir = options.assetsDir;
    engineOptions.dataDir = options.dataDir;
    engineOptions.offline = options.offline;
    fd::Engine engine(engineOptions);

    if (options.validate) return fd::validateAll(engine);

    fd::LoadResult start = engine.scenes().loadNow(options.scene);
    if (!start.ok) {
        for (auto& e : start.errors)
            std::cerr << e.text() << "\n";
        std::cerr << "cannot start scene '" << options.scene << "'\n";
        return 1;
    }
    return fd::runHeadless(engine, options);
}
