/*
 * Handles the player's entry into a route point's trigger. The point finishes itself, then either
 * activates the next point or leaves it in the car's PlayerCar for later, and last applies its two
 * object lists.
 */
#include "level/Checkpoint.h"

#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/lists.h"
#include "common/step.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "world/PlayerCar.h"

namespace fd::game {

void Checkpoint::describe(Describe<Checkpoint>& d) {
    d.field("nextCheckpoint", &Checkpoint::nextCheckpoint)
        .field("NoPoint", &Checkpoint::NoPoint)
        .field("EnableObjects", &Checkpoint::EnableObjects)
        .field("DisableObject", &Checkpoint::DisableObject);
    d.op("Enable", &Checkpoint::Enable).op("Disable", &Checkpoint::Disable);
}

void Checkpoint::start() {
    gameManager(GM, *this);
}

void Checkpoint::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    // Removal takes effect at the end of the frame, so the steps below still run.
    finishOneShot(*this);
    if (NoPoint)
        handNextToCar();
    else
        setActive(nextCheckpoint, true);
    // Enable() runs first, so DisableObject has the last word on an object that is in both lists.
    Enable();
    Disable();
}

// Without a manager or a car nothing is handed over; the error below is kept for a car that exists
// but lacks PlayerCar.
void Checkpoint::handNextToCar() {
    GameManager* gm = gameManager(GM, *this);
    Object* car = gm ? required(gm->Car, "GameManager Car", *this) : nullptr;
    if (auto* playerCar = car ? car->getComponent<PlayerCar>() : nullptr)
        playerCar->temp = nextCheckpoint;
    else if (car)
        configError(*this, "the car has no PlayerCar to hand the next checkpoint to");
}

void Checkpoint::Enable() {
    applyEnables(EnableObjects);
}

void Checkpoint::Disable() {
    applyDisables(DisableObject);
}

}  // namespace fd::game
