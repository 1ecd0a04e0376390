/*
 * On each update, reads the slider on its own object and turns CurrentPlayer by a step whose sign,
 * not size, depends on the slider.
 */
#include "characters/PlayerRotate.h"

#include "common/config.h"
#include "platform/core/world.h"
#include "platform/ui/scroll_bar.h"

namespace fd::game {

namespace {
constexpr float kCentre = 0.5f;
}

void PlayerRotate::describe(Describe<PlayerRotate>& d) {
    d.field("CurrentPlayer", &PlayerRotate::CurrentPlayer).op("abc", &PlayerRotate::abc);
}

void PlayerRotate::update() {
    auto* slider = getComponent<ScrollBar>();
    Object* player = CurrentPlayer.get();
    if (!slider || !player) return;
    float value = slider->value();
    // The exact comparison matches the constant abc writes; a value of 0.501 already turns at the
    // full rate.
    if (value == kCentre) return;
    float turn = (value < kCentre ? -kTurnRate : kTurnRate) * world().time().delta();
    // Multiplying on the right turns the player about its own up axis, not the world's.
    player->setRotation(player->rotation() * angleAxis(turn, vec3(0.0f, 1.0f, 0.0f)));
}

void PlayerRotate::abc() {
    if (auto* slider = getComponent<ScrollBar>()) slider->setValue(kCentre);
}

}  // namespace fd::game
