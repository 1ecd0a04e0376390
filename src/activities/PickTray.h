#pragma once
// A character takes up a tray at a spot, or puts it down: its carrying pose ("tray" in both
// hands or "OneHandTray"), then the lists that show the tray where it now is. The player's
// character goes on to the next step with the joystick back; anyone else walks on to the next
// spot.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class PickTray : public Component {
  public:
    Ref<Object> Next;
    std::vector<Ref<Object>> EnableObjects;
    std::vector<Ref<Object>> DisableObjects;
    float DelayTime = 0.0f;
    bool DropTray = false;
    bool OneHand = false;
    bool Player = false;
    Ref<Object> Character;
    Ref<GameManager> GM;
    Ref<Object> Next_Dest;

    // Before the pose, and between the lists and handing on.
    static constexpr double kSettleSeconds = 0.5;

    static void describe(Describe<PickTray>& d);
    void start() override;
    void onTriggerEnter(Collider& other) override;

    Routine EnableDisables();
    void Enables();
    void Disables();

  private:
    void setJoystick(bool shown);
    void takePose();
    void handOn();
};

}  // namespace fd::game
