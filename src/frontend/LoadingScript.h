#pragma once
// The loading screen: shows the rectangle banner, waits two seconds, then loads the gameplay
// scene in the background while its bar follows the load. A load that fails goes back to the
// main menu with a notice.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class LoadingScript : public Component {
  public:
    Ref<Object> loadingObj;
    Ref<Object> loadingFiller;
    std::string sceneToLoad;

    static void describe(Describe<LoadingScript>& d);
    void start() override;
    void onDestroy() override;

  private:
    Routine LoadNewScene();
    void backToMenu();
    void showProgress(float progress);
};

}  // namespace fd::game
