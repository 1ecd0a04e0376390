/*
 * Keeps the `sprint` flag, which `PlayerAnimationC` also reads, and writes the matching speed into
 * `PlayerMove`. The end of a sprint is tested before anything else in the frame, so the sprint
 * speed is not written again once it has ended.
 */
#include "characters/PlayerInputControllerC.h"

#include "characters/PlayerMove.h"
#include "common/config.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/character_mover.h"

namespace fd::game {

namespace {
constexpr float kStandingStill = 0.02f;
constexpr float kFullForward = 0.9f;
}  // namespace

void PlayerInputControllerC::describe(Describe<PlayerInputControllerC>& d) {
    d.field("walkSpeed", &PlayerInputControllerC::walkSpeed)
        .field("sprintSpeed", &PlayerInputControllerC::sprintSpeed)
        .field("sprint", &PlayerInputControllerC::sprint);
}

void PlayerInputControllerC::start() {
    controller = getComponent<CharacterMover>();
    move_ = getComponent<PlayerMove>();
    if (!move_) configError(*this, "the father has no PlayerMove");
}

void PlayerInputControllerC::update() {
    auto& input = world().service<Input>();
    if (sprint && sprintEnds(input)) StopSprint();
    moveVertical = input.getAxis("Vertical");
    if (sprint) {
        // The press only sets the flag below, so the faster speed arrives on the next frame and is
        // then rewritten for as long as the sprint lasts.
        if (move_) move_->speed = sprintSpeed;
    } else if (input.getButtonDown("Sprint") && moveVertical > kFullForward) {
        log::info("Run");
        sprint = true;
    }
}

void PlayerInputControllerC::StopSprint() {
    sprint = false;
    // Looked up here: the sprint button may release before this component has started.
    if (auto* move = getComponent<PlayerMove>()) move->speed = walkSpeed;
}

bool PlayerInputControllerC::sprintEnds(const Input& input) const {
    // Starting needs the stick above 0.9, but a sprint lasts until it drops below 0.02: at 0.5 a
    // running sprint goes on, yet none can begin.
    return input.getButtonUp("Sprint") || input.getAxis("Vertical") < kStandingStill ||
           input.getButtonDown("Fire1") || input.getKeyUp(Key::LeftShift);
}

}  // namespace fd::game
