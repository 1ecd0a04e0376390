#include "world/OutOfCar.h"

#include "characters/game_manager.h"
#include "level/GameManager.h"
#include "level/helpers.h"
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
    if (!other.bodyObject().compareTag("Player") || object().destroying()) return;
    setActive(Next, true);
    Object* car = required(GM->Car, "GameManager Car", *this);
    if (auto* playerCar = car ? car->getComponent<PlayerCar>() : nullptr)
        playerCar->OutOfCar();
    else if (car)
        configError(*this, "the car has no PlayerCar");
    world().destroy(object());
}

}  // namespace fd::game
