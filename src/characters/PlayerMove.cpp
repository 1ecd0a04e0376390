/*
 * Keeps a velocity in `moveDirection` and moves the body by it. On the ground the stick replaces
 * the whole velocity; in the air it carries over, so a jump keeps its course while gravity builds
 * up.
 */
#include "characters/PlayerMove.h"

#include "common/config.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/character_mover.h"

namespace fd::game {

void PlayerMove::describe(Describe<PlayerMove>& d) {
    d.field("speed", &PlayerMove::speed)
        .field("jumpSpeed", &PlayerMove::jumpSpeed)
        .field("gravity", &PlayerMove::gravity)
        .field("moveDirection", &PlayerMove::moveDirection);
}

void PlayerMove::start() {
    controller = getComponent<CharacterMover>();
    if (!controller) configError(*this, "the father has no character mover");
}

void PlayerMove::update() {
    CharacterMover* mover = controller.get();
    if (!mover) return;
    if (mover->isGrounded()) steerOnGround();
    float dt = world().time().delta();
    // Gravity also acts on the ground, after steering: a 0.02 second frame adds 0.4 downwards,
    // which the next grounded frame replaces.
    moveDirection.y -= gravity * dt;
    mover->move(moveDirection * dt);
}

// The stick is read in the father's own frame and not normalised: a full diagonal is faster.
void PlayerMove::steerOnGround() {
    auto& input = world().service<Input>();
    vec3 local(input.getAxis("Horizontal"), 0.0f, input.getAxis("Vertical"));
    // At speed 6 a full diagonal gives about 8.5.
    moveDirection = object().rotation() * local * speed;
    if (input.getButton("Jump")) moveDirection.y = jumpSpeed;
}

}  // namespace fd::game
