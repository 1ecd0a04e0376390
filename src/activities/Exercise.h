#pragma once
// The exercise stations' hold button and fill bar: while the button is held the father does
// the current station's exercise in front of its camera and the bar rises; eight seconds of
// holding in all finish the station, and a second later the next one is switched on or the
// level is complete.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd {
class Animator;
}

namespace fd::game {

class GameManager;

class Exercise : public Component {
  public:
    bool Press = false;
    Ref<GameManager> GM;
    Ref<Object> Next;
    std::string Anim;
    Ref<Object> Arrow;
    Ref<Object> Text;
    Ref<Object> TargetCam;
    bool ControlsOn = false;
    Ref<Object> Previous;
    Ref<Animator> btn;

    // The bar's rise per second of holding: full after eight seconds.
    static constexpr float kFillPerSecond = 0.125f;

    static void describe(Describe<Exercise>& d);
    void start() override;
    void update() override;

    void OnPress();
    void OnRelease();
    Routine NextExercise();

  private:
    void finishStation(GameManager& gm);
    void showStationCamera(GameManager& gm, bool shown);
    void setLeave(GameManager& gm, bool leave);
    void setHints(bool shown);
};

}  // namespace fd::game
