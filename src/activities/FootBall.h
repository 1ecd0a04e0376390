#pragma once
// The football on the pitch: each pass button starts a scripted pass, the father's kick
// sending the ball along the world axes to the chosen child and the child's pass bringing it
// back. The pitch is laid out along those axes: the children ahead of the father in the world's
// forward direction, the daughter towards negative x and the son towards positive x.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd {
class Text;
}

namespace fd::game {

class GameManager;

class FootBall : public Component {
  public:
    Ref<Object> Daughter;
    Ref<Object> Son;
    Ref<Object> Player;
    std::string kick;
    Ref<GameManager> GM;
    Ref<Text> Ins;
    int count = 0;

    // The pass's forces, continuous for one physics step each.
    static constexpr float kAlongForce = 800.0f;
    static constexpr float kSideForce = 250.0f;
    static constexpr float kLiftForce = 50.0f;

    static void describe(Describe<FootBall>& d);
    void start() override;

    void FatherToDaughter();
    void FatherToSon();
    Routine FatherKickingDaughter();
    Routine FatherKickingSon();

  private:
    // `side` is the world x direction of the outgoing pass: -1 to the daughter, +1 to the son.
    Routine pass(Ref<Object> child, float side);
    void push(vec3 along, float side);
    void setStopped(bool stopped);
};

}  // namespace fd::game
