/*
 * Turns the first entry of the player's body into one win sequence: optional braking, interface
 * off, then the WinLevel routine, which waits, completes the level and takes the controls away.
 */
#include "level/LevelFinisher.h"

#include "common/car_drag.h"
#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/step.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas.h"

namespace fd::game {

void LevelFinisher::describe(Describe<LevelFinisher>& d) {
    d.field("WinDelay", &LevelFinisher::WinDelay).field("CarFinish", &LevelFinisher::CarFinish);
}

void LevelFinisher::start() {
    gameManager(GM, *this);
}

void LevelFinisher::onTriggerEnter(Collider& other) {
    if (!isPlayer(other) || reached_) return;
    GameManager* gm = gameManager(GM, *this);
    if (!gm) return;
    // Set only once the game manager is found, so a failed lookup leaves the next entry free to
    // try again.
    reached_ = true;
    if (CarFinish) brake(*gm, other.bodyObject());
    gm->GuiOff();
    startRoutine(WinLevel());
}

void LevelFinisher::brake(GameManager& gm, Object& car) {
    setCarDrag(car, kBrakeDrag, *this);
    if (Canvas* canvas = required(gm.DrivingCanvas, "GameManager DrivingCanvas", *this))
        canvas->setEnabled(false);
}

Routine LevelFinisher::WinLevel() {
    // No wait at all for a zero delay: the shortest wait would still last a frame.
    if (WinDelay > 0.0f) co_await wait(WinDelay);
    completeLevel(GM, *this);
    // This comes after the delay, so GM is read again in case it went away meanwhile.
    if (GameManager* gm = GM.get()) gm->CharacterControlsOff();
    finishOneShot(*this);
}

}  // namespace fd::game
