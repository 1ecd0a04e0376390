#pragma once
// Moves the father's character mover every frame from the stick: forward and back along his
// facing, sideways by strafing, with jump and gravity. No steering in the air.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd {
class CharacterMover;
}

namespace fd::game {

class PlayerMove : public Component {
  public:
    float speed = 6.0f;
    float jumpSpeed = 8.0f;
    float gravity = 20.0f;
    vec3 moveDirection{0.0f};
    Ref<CharacterMover> controller;

    static void describe(Describe<PlayerMove>& d);
    void start() override;
    void update() override;

  private:
    void steerOnGround();
};

}  // namespace fd::game
