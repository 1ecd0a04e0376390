#pragma once
// The whole engine layer put together: the world, assets, scenes and every service, set up the
// same way for the game, the tests and the bot. Headless unless a window is asked for.
#include <filesystem>
#include <memory>

#include "platform/core/world.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_manager.h"

namespace fd {

struct EngineOptions {
    bool headless = true;
    std::filesystem::path assetsDir;  // default: the source tree's assets/
    std::filesystem::path dataDir;    // preference store folder; default: $XDG_DATA_HOME/familydays
    bool offline = false;             // network reachability reports none
};

std::filesystem::path defaultAssetsDir();
std::filesystem::path defaultDataDir();

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return world_; }
    AssetLibrary& assets() { return *assets_; }
    SceneManager& scenes() { return *scenes_; }
    const EngineOptions& options() const { return options_; }
    // One frame of `seconds` of unscaled time.
    void frame(double seconds) { world_.frame(seconds); }

  private:
    struct Services;
    void tellPlayerOfServices();
    EngineOptions options_;
    World world_;
    std::unique_ptr<AssetLibrary> assets_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Services> services_;
};

}  // namespace fd
