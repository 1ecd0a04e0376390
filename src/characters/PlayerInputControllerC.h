#pragma once
// Keeps the father's sprint state and switches PlayerMove's speed between walking and
// sprinting.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd {
class CharacterMover;
class Input;
}  // namespace fd

namespace fd::game {

class PlayerMove;

class PlayerInputControllerC : public Component {
  public:
    float walkSpeed = 6.0f;
    float sprintSpeed = 12.0f;
    bool sprint = false;
    float moveVertical = 0.0f;
    Ref<CharacterMover> controller;

    static void describe(Describe<PlayerInputControllerC>& d);
    void start() override;
    void update() override;

    // Ends sprinting and puts the walking speed back (also the sprint button's release).
    void StopSprint();

  private:
    bool sprintEnds(const Input& input) const;

    Ref<PlayerMove> move_;
};

}  // namespace fd::game
