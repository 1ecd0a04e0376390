#pragma once
// On the on-screen sprint button: starts sprinting on press and stops it on release.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;
class PlayerInputControllerC;

class Sprint : public Component {
  public:
    Ref<GameManager> GM;

    static void describe(Describe<Sprint>& d);
    void start() override;

    void OnPress();
    void OnRelease();

  private:
    PlayerInputControllerC* fatherInput();
    // Level 17 shows the run on the animator straight from the button.
    void showRunInLevel17(bool running);
};

}  // namespace fd::game
