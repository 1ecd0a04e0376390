#pragma once
// The throw cycle of the basketball mini-game: a fade into the holding pose, then two presses
// of one button, the first fixing the aim where the moving marker stands, the second reading
// the power gauge and throwing the ball. Four seconds later the next throw is prepared while
// the hoop has counted fewer than five baskets.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd {
class Button;
class Slider;
}  // namespace fd

namespace fd::game {

class GameManager;
class Win_Loose;

// What one stage of the cycle shows and hides.
struct Enables_Disables {
    std::vector<Ref<Object>> EnableObjects;
    std::vector<Ref<Object>> DisableObjects;

    static void describe(Describe<Enables_Disables>& d);
};

class BasketBallPlay : public Component {
  public:
    Ref<Object> Ball;
    Ref<Object> target;
    Ref<Object> BallPosition;
    Ref<Button> Btn;
    Ref<Slider> slide;
    float AppliedForce = 0.0f;
    Ref<Win_Loose> temp;
    int count = 0;
    std::vector<Enables_Disables> ED;
    vec3 raycastDir{0.0f};
    Ref<GameManager> GM;
    std::string Anim;

    // The lift of every throw along the spot's up direction, and the aim factors the gauge
    // picks from.
    static constexpr float kLiftForce = 300.0f;
    static constexpr float kWeakPower = 20.0f;
    static constexpr float kGoodPower = 30.0f;
    static constexpr float kFullPower = 34.0f;
    static constexpr double kSecondsToNextThrow = 4.0;

    static void describe(Describe<BasketBallPlay>& d);
    void start() override;

    Routine Fade_To_Throw();
    void FadeToThrow();
    void ThrowDirectionAdjustment();
    void RaycastTowardsThing(Object& t_arget);
    void ThrowSpeedAdjustment();
    Routine DelayToReStart();
    void Enable();
    void Disable();

    // The aim factor for a gauge reading of `value` (0..1).
    static float powerFor(float value);

  private:
    void setMarkerMoving(bool moving);
    void holdBallAtStart();
    void throwBall();
    void clickNext(void (BasketBallPlay::*action)());
    void removeRuntimeClicks();
    const Enables_Disables* stage();
};

}  // namespace fd::game
