#include "world/PlayerCar.h"

#include "characters/walk.h"
#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/lists.h"
#include "common/step.h"
#include "level/GameManager.h"
#include "level/GetPlayer.h"
#include "platform/core/world.h"
#include "platform/kits/driving/car_controller.h"
#include "platform/kits/minimap/minimap.h"
#include "platform/kits/minimap/minimap_marker.h"
#include "platform/physics/rigidbody.h"

namespace fd::game {

void PlayerCar::describe(Describe<PlayerCar>& d) {
    d.field("SitPlayer", &PlayerCar::SitPlayer)
        .required()
        .field("OutPosition", &PlayerCar::OutPosition)
        .required()
        .field("Checkpoints", &PlayerCar::Checkpoints);
    d.op("EnterInCar", &PlayerCar::EnterInCar).op("OutOfCar", &PlayerCar::OutOfCar);
}

void PlayerCar::start() {
    gameManager(GM, *this);
}

void PlayerCar::EnterInCar() {
    startRoutine(EnteringInCar());
}

Routine PlayerCar::EnteringInCar() {
    GM->GuiOff();
    GM->CharacterControlsOff();
    object().setTag(kPlayerTag);
    if (Object* spot = required(SitPlayer, "SitPlayer", *this))
        if (auto* marker = spot->getComponentInChildren<MinimapMarker>(true))
            marker->setEnabled(false);
    unmarkBoardingSpots();
    co_await fadeThenWait(*GM);  // boards unseen

    GM->GetInCar();
    GM->CarControls();
    wakeCar();
    if (Object* checkpoint = objectAt(Checkpoints, GM->Level, "Checkpoints", *this))
        checkpoint->setActive(true);
    hideFamilyOnFoot();
    setActive(SitPlayer, false);
    setActive(GM->CarInButton, false);
    setActive(temp, true);
}

// The car is reached: a level's own boarding volumes stop marking it as the next goal.
void PlayerCar::unmarkBoardingSpots() {
    for (GetPlayer* spot : world().findAllByType<GetPlayer>())
        if (auto* marker = spot->getComponent<MinimapMarker>()) marker->setEnabled(false);
}

void PlayerCar::wakeCar() {
    if (auto* controller = getComponent<CarController>())
        controller->setEnabled(true);
    else
        configError(*this, "the car has no car controller");
    if (auto* body = getComponent<Rigidbody>()) {
        body->setDrag(kDrivingDrag);
        body->setKinematic(false);
    } else {
        configError(*this, "the car has no rigid body");
    }
}

void PlayerCar::hideFamilyOnFoot() {
    setActive(GM->Son, false);
    setActive(GM->Father, false);
    setActive(GM->Daughter, false);
    setActive(GM->Mother, false);
    for (const Ref<Object>& child : {GM->Son, GM->Daughter})
        if (Object* walker = child.get()) stopWalking(*walker);
}

void PlayerCar::OutOfCar() {
    parkCar();
    setActive(GM->MainCamera, true);
    setActive(GM->CarCamera, false);
    Object* father = required(GM->Player, "GameManager Player", *this);
    if (Object* spot = required(OutPosition, "OutPosition", *this); father && spot) {
        father->setPosition(spot->position());
        father->setRotation(spot->rotation());
    }
    if (father) father->setActive(true);
    if (Object* map = GM->Map.get())
        if (auto* minimap = map->getComponent<Minimap>()) minimap->setTarget(father);
    GM->CharacterControls();
}

void PlayerCar::parkCar() {
    if (auto* body = getComponent<Rigidbody>()) {
        body->setDrag(kParkedDrag);
        body->setKinematic(true);
    } else {
        configError(*this, "the car has no rigid body");
    }
}

}  // namespace fd::game
