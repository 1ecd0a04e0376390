#include "frontend/LoadingScript.h"

#include "ads/AdvertManager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"

namespace fd::game {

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
    // An unknown scene is logged by the scene manager; the screen stays as it is.
    std::shared_ptr<AsyncLoad> load = world().service<SceneManager>().loadAsync(sceneToLoad);
    if (!load) co_return;
    while (true) {
        if (load->done()) {
            log::info("loading is complete");
            if (loadingObj) world().destroy(*loadingObj);
            co_return;
        }
        if (load->failed()) co_return;
        showProgress(load->progress());
        co_await nextFrame();
    }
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
