#include "frontend/LoadingScript.h"

#include "ads/AdvertManager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/notices.h"
#include "platform/ui/image.h"

namespace fd::game {

namespace {
constexpr double kFailureNoticeSeconds = 5.0;
}  // namespace

void LoadingScript::describe(Describe<LoadingScript>& d) {
    d.field("loadingObj", &LoadingScript::loadingObj);
    d.field("loadingFiller", &LoadingScript::loadingFiller);
    d.field("sceneToLoad", &LoadingScript::sceneToLoad);
}

void LoadingScript::start() {
    startRoutine(LoadNewScene());
}

Routine LoadingScript::LoadNewScene() {
    world().time().setScale(1);
    if (AdvertManager* ads = AdvertManager::instance()) ads->ShowLoadingBanner();
    co_await wait(2);
    std::shared_ptr<AsyncLoad> load = world().service<SceneManager>().loadAsync(sceneToLoad);
    if (!load) co_return;
    while (true) {
        if (load->failed()) {
            backToMenu();
            co_return;
        }
        if (load->done()) {
            log::info("loading is complete");
            if (loadingObj) world().destroy(*loadingObj);
            co_return;
        }
        showProgress(load->progress());
        co_await nextFrame();
    }
}

// A load that fails (an unknown scene, a damaged file; the scene manager logs why) would leave
// this screen up for ever: the player goes back to the main menu and is told. A load someone
// else has started meanwhile goes on.
void LoadingScript::backToMenu() {
    SceneManager& scenes = world().service<SceneManager>();
    if (!scenes.pendingScene().empty()) return;
    log::error("scene '{}' could not be loaded; back to the main menu", sceneToLoad);
    if (auto* notices = world().findService<Notices>())
        notices->show("The level could not be loaded", kFailureNoticeSeconds);
    scenes.load("MainMenu");
}

// The bar shows full once the load is nine tenths done.
void LoadingScript::showProgress(float progress) {
    if (!loadingFiller) return;
    auto* bar = loadingFiller->getComponent<Image>();
    if (!bar) return;
    bar->setFillAmount(progress);
    if (bar->fillAmount() >= 0.9f) bar->setFillAmount(1);
}

void LoadingScript::onDestroy() {
    if (AdvertManager* ads = AdvertManager::instance()) ads->HideSuccessBanner();
}

}  // namespace fd::game
