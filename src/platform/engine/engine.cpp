/*
 * Builds the engine in one constructor and ties it to the world. Empty folder options are filled
 * in first, then component types, assets and scenes are set up, and then the Services block is
 * created and its members are registered with the world, under the types that callers look up. The
 * world keeps plain pointers to them and owns none; they live as long as the Engine's own members.
 */
#include "platform/engine/engine.h"

#include <cstdlib>

#include "platform/anim/animation.h"
#include "platform/anim/animator_controller.h"
#include "platform/audio/null_audio_device.h"
#include "platform/audio/register.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/kits/ads/local_ad_kit.h"
#include "platform/nav/navigation.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/mesh_library.h"
#include "platform/scene/registry.h"
#include "platform/services/app_control.h"
#include "platform/services/links.h"
#include "platform/services/network.h"
#include "platform/services/notices.h"
#include "platform/services/screen.h"
#include "platform/services/share_bridge.h"
#include "platform/ui/ui.h"

namespace fd {

// FD_ASSETS_DIR wins; otherwise the folder lies in the source tree whose path was built in as
// FD_SOURCE_DIR.
std::filesystem::path defaultAssetsDir() {
    if (const char* dir = std::getenv("FD_ASSETS_DIR")) return dir;
    return std::filesystem::path(FD_SOURCE_DIR) / "assets";
}

// FAMILYDAYS_DATA_DIR is used as it stands, while the other choices get a familydays folder of
// their own: XDG_DATA_HOME=/data gives /data/familydays. An empty XDG_DATA_HOME counts as unset,
// and the temporary folder serves when HOME is missing too.
std::filesystem::path defaultDataDir() {
    if (const char* dir = std::getenv("FAMILYDAYS_DATA_DIR")) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "familydays";
    if (const char* home = std::getenv("HOME"))
        return std::filesystem::path(home) / ".local" / "share" / "familydays";
    return std::filesystem::temp_directory_path() / "familydays";
}

// The services the engine owns, created in the order the frame needs them.
struct Engine::Services {
    Services(const EngineOptions& options, World& world)
        : notices(world.time()),
          prefs(options.dataDir),
          network(options.offline),
          audio(world.time()),
          ui(world),
          animation(world),
          physics(world),
          navigation(world, options.dataDir / "navmesh") {}
    Input input;
    Notices notices;
    Prefs prefs;
    Network network;
    Links links;
    ShareBridge share;
    Screen screen;
    AppControl app;
    NullAudioDevice audio;  // the windowed game puts its mixer in its place
    Ui ui;
    Animation animation;
    Physics physics;        // registers itself with the world
    Navigation navigation;  // likewise; caches navigation meshes in the data folder
    ads::LocalAdKit ads;    // never contacts a network; the window draws its placeholders
};

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    if (options_.assetsDir.empty()) options_.assetsDir = defaultAssetsDir();
    if (options_.dataDir.empty()) options_.dataDir = defaultDataDir();
    registerPlatformComponents(ComponentRegistry::global());
    assets_ = std::make_unique<AssetLibrary>(options_.assetsDir);
    scenes_ = std::make_unique<SceneManager>(world_, *assets_);
    scenes_->setWaitForWorker(options_.headless);
    world_.setService<SceneManager>(scenes_.get());
    world_.setService<AssetLibrary>(assets_.get());
    registerAudioAssets(*assets_);
    installAnimatorControllerLoader(*assets_);
    installMeshLoader(*assets_);
    // Needs options_.dataDir already filled in, since the preferences and the navigation cache are
    // placed there.
    services_ = std::make_unique<Services>(options_, world_);
    services_->navigation.setShippedMeshes(options_.assetsDir / "navmesh");
    world_.setService<Input>(&services_->input);
    world_.addSubsystem(services_->input);
    world_.setService<Notices>(&services_->notices);
    tellPlayerOfServices();
    world_.setService<Prefs>(&services_->prefs);
    world_.setService<Network>(&services_->network);
    world_.setService<Links>(&services_->links);
    world_.setService<ShareBridge>(&services_->share);
    world_.setService<Screen>(&services_->screen);
    world_.setService<AppControl>(&services_->app);
    world_.setService<AudioDevice>(&services_->audio);
    // One object serves both types. setService() stores a void* made from the named type and
    // findService() casts back to that same type, so it has to be registered once under each.
    world_.setService<ads::BannerAdKit>(&services_->ads);
    world_.setService<ads::VideoAdKit>(&services_->ads);
    world_.setService<Ui>(&services_->ui);
    world_.setService<Animation>(&services_->animation);
    world_.addSubsystem(services_->animation);
}

// What the player should hear of the services: why a link did nothing, that a link was copied,
// that progress will not be kept.
void Engine::tellPlayerOfServices() {
    Notices& notices = services_->notices;
    // The callbacks hold a reference to notices, which is declared before links and share in
    // Services and so outlives them.
    auto show = [&notices](const std::string& text) { notices.show(text); };
    services_->links.setNoticeCallback(show);
    services_->share.setNotice(show);
    if (!services_->prefs.writable())
        notices.show("Progress will not be saved: the saved progress cannot be written", 8.0);
}

// Defined here because Services is incomplete in the header. Members go in reverse order, so the
// services, scenes and assets are gone before the world, whose destructor runs no hooks.
Engine::~Engine() = default;

}  // namespace fd
