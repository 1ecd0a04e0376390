#pragma once
// A whole headless engine (world, assets, scenes and every service) over a temporary data
// folder, stepped frame by frame with a fixed frame time, for behaviour tests of game
// components. Header-only, so engine suites that do not use it need not link the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game_registry.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/registry.h"
#include "support/fixture.h"
#include "support/temp_dir.h"

namespace fd::test {

// `assetsDir` empty: the shipped assets.
inline EngineOptions headlessOptions(const std::filesystem::path& dataDir,
                                     const std::filesystem::path& assetsDir = {}) {
    static bool registered = [] {
        registerGameComponents(ComponentRegistry::global());
        return true;
    }();
    (void)registered;
    EngineOptions o;
    o.headless = true;
    o.dataDir = dataDir;
    o.assetsDir = assetsDir;
    o.offline = false;
    return o;
}

// A copy of the shipped assets in `dir`/assets, for a test to damage.
inline std::filesystem::path copyOfShippedAssets(const std::filesystem::path& dir) {
    std::filesystem::copy(defaultAssetsDir(), dir / "assets",
                          std::filesystem::copy_options::recursive);
    return dir / "assets";
}

class GameFixture : public ::testing::Test {
  protected:
    explicit GameFixture(const std::filesystem::path& assetsDir = {})
        : dataDir(makeTempDir("familydays-test")), engine(headlessOptions(dataDir, assetsDir)) {
        log::setQuiet(true);
    }
    ~GameFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    std::filesystem::path dataDir;
    Engine engine;
    World& world = engine.world();
    log::Capture logs;

    void step(int frames = 1, double dt = kFrame) {
        for (int i = 0; i < frames; ++i)
            engine.frame(dt);
    }
    void run(double seconds, double dt = kFrame) { step(static_cast<int>(seconds / dt + 0.5), dt); }
    // An object kept out of the scene until enter(), so fields can be set before onLoad.
    Object& detached(std::string name, Object* parent = nullptr) {
        return world.createDetached(std::move(name), parent);
    }
    void enter(Object& root) { world.enterScene(root); }
};

}  // namespace fd::test
