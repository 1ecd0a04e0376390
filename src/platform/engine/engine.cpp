#include "platform/engine/engine.h"

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/scene/registry.h"

namespace fd {

std::filesystem::path defaultAssetsDir() {
    if (const char* dir = std::getenv("FD_ASSETS_DIR")) return dir;
    return std::filesystem::path(FD_SOURCE_DIR) / "assets";
}

std::filesystem::path defaultDataDir() {
    if (const char* dir = std::getenv("FAMILYDAYS_DATA_DIR")) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "familydays";
    if (const char* home = std::getenv("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / "familydays";
    return std::filesystem::temp_directory_path() / "familydays";
}

// The services the engine owns, created in the order the frame needs them.
struct Engine::Services {};

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    if (options_.assetsDir.empty()) options_.assetsDir = defaultAssetsDir();
    if (options_.dataDir.empty()) options_.dataDir = defaultDataDir();
    registerPlatformComponents(ComponentRegistry::global());
    assets_ = std::make_unique<AssetLibrary>(options_.assetsDir);
    scenes_ = std::make_unique<SceneManager>(world_, *assets_);
    world_.setService<SceneManager>(scenes_.get());
    world_.setService<AssetLibrary>(assets_.get());
    services_ = std::make_unique<Services>();
}

Engine::~Engine() = default;

}  // namespace fd
