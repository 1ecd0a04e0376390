/*
 * Ends a drive once: an arrival triggers the next step, PlayerCar's exit and the volume's removal,
 * in that order.
 */
#include "world/OutOfCar.h"

#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/lists.h"
#include "common/step.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "world/PlayerCar.h"

namespace fd::game {

void OutOfCar::describe(Describe<OutOfCar>& d) {
    d.field("Next", &OutOfCar::Next);
}

void OutOfCar::start() {
    gameManager(GM, *this);
}

void OutOfCar::onTriggerEnter(Collider& other) {
    // A second body arriving while the removal is pending must not start the step again.
    if (!isPlayer(other) || object().destroying()) return;
    activateNext(Next, *this);
    GameManager* gm = gameManager(GM, *this);
    // A missing car is reported by required, so the last branch below reports only a missing
    // PlayerCar.
    Object* car = gm ? required(gm->Car, "GameManager Car", *this) : nullptr;
    if (auto* playerCar = car ? car->getComponent<PlayerCar>() : nullptr)
        playerCar->OutOfCar();
    else if (car)
        configError(*this, "the car has no PlayerCar");
    finishOneShot(*this);
}

}  // namespace fd::game
