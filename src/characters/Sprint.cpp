/*
 * Passes button presses on to the PlayerInputControllerC of the father, whom it reaches through
 * the game manager's Player. In one level it also sets the animator's run flag.
 */
#include "characters/Sprint.h"

#include "characters/PlayerInputControllerC.h"
#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "level/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace fd::game {

namespace {
constexpr int kRunButtonLevel = 17;
}

void Sprint::describe(Describe<Sprint>& d) {
    d.op("OnPress", &Sprint::OnPress).op("OnRelease", &Sprint::OnRelease);
}

void Sprint::start() {
    gameManager(GM, *this);
}

void Sprint::OnPress() {
    if (auto* input = fatherInput()) input->sprint = true;
    showRunInLevel17(true);
}

void Sprint::OnRelease() {
    if (auto* input = fatherInput()) input->StopSprint();
    showRunInLevel17(false);
}

PlayerInputControllerC* Sprint::fatherInput() {
    GameManager* gm = gameManager(GM, *this);
    Object* father = gm ? required(gm->Player, "GM.Player", *this) : nullptr;
    auto* input = father ? father->getComponent<PlayerInputControllerC>() : nullptr;
    // Reported only when the father was found, since a missing manager or Player has been logged
    // by the calls above.
    if (father && !input) configError(*this, "the father has no PlayerInputControllerC");
    return input;
}

void Sprint::showRunInLevel17(bool running) {
    // GM is tested without a lookup because both callers run fatherInput first, which tries to
    // fill it.
    if (!GM || GM->Level != kRunButtonLevel) return;
    Object* father = GM->Player.get();
    if (auto* animator = father ? father->getComponent<Animator>() : nullptr)
        animator->setBool("run", running);
}

}  // namespace fd::game
