#pragma once
// The football pitch's volume: while the father and the ball are both on it, the pass buttons
// show with a line saying whom to pass to. The father stepping on takes the view to the pitch.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class FootBall;
class GameManager;

class PlayGame : public Component {
  public:
    Ref<Object> Controls;
    Ref<GameManager> GM;
    Ref<FootBall> ft;
    bool playerIn = false;
    bool ballIn = false;

    static void describe(Describe<PlayGame>& d);
    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void update() override;

    // The instruction line before pass number `passes` + 1.
    static const char* lineFor(int passes);

  private:
    void takeOverThePitch();
};

}  // namespace fd::game
