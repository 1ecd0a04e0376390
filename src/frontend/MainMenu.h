#pragma once
// The main menu: play, sound settings, rate, more games, the exit question on the back key, and
// the first-launch path that leads through the sound settings before play is offered.
#include <memory>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/assets.h"
#include "platform/scene/describe.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace fd::game {

class MainMenu : public Component {
  public:
    Ref<Canvas> MainCanvas;
    Ref<Animator> MainPanel;
    Ref<Canvas> ExitCanvas;
    Ref<Canvas> SettingCanvas;
    Ref<Object> fader;
    std::shared_ptr<AudioClip> clicksound;
    Ref<fd::Button> Play;
    Ref<fd::Button> setting;
    Ref<fd::Button> rateUs;
    Ref<fd::Button> moreGames;

    static void describe(Describe<MainMenu>& d);
    void start() override;
    void update() override;

    void PlayLevel();
    void OpenSetting();
    void CloseSetting();
    void RateUs();
    void More();
    void ShowExitCanvas();
    void NOExit();
    void YesExit();
    void Reset();
    void reset();
    void ButtonClick();

  private:
    Routine PlayCortine();
    void firstLaunch();
    void completeFirstLaunch();
    void setMainCanvasInteractable(bool on);
    void askForAttention(bool on);
    void setMenuButtonsReady(bool ready);

    Ref<Object> PlayT;
    Ref<Object> SettingT;
};

}  // namespace fd::game
