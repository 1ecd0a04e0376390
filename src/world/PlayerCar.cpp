/*
 * Moves the game between walking and driving. EnterInCar starts a routine that takes the on-foot
 * controls away, waits for the fade and then switches controls, physics and family objects.
 * OutOfCar parks the car and returns to the walking view at once, with no fade. Both reach the
 * scene through the game manager held in GM, whose Level is the index of the checkpoint to light.
 */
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
    GameManager* gm = gameManager(GM, *this);
    if (!gm) co_return;
    gm->GuiOff();
    gm->CharacterControlsOff();
    // From here the car passes for the player, so that volumes such as OutOfCar react to it.
    object().setTag(kPlayerTag);
    if (Object* spot = required(SitPlayer, "SitPlayer", *this))
        if (auto* marker = spot->getComponentInChildren<MinimapMarker>(true))
            marker->setEnabled(false);
    unmarkBoardingSpots();
    co_await fadeThenWait(*gm);  // boards unseen

    // The game manager may be gone after the wait, so the pointer from before it is not reused.
    gm = GM.get();
    if (!gm) co_return;
    gm->GetInCar();
    gm->CarControls();
    wakeCar();
    if (Object* checkpoint = objectAt(Checkpoints, gm->Level, "Checkpoints", *this))
        checkpoint->setActive(true);
    hideFamilyOnFoot(*gm);
    setActive(SitPlayer, false);
    setActive(gm->CarInButton, false);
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

void PlayerCar::hideFamilyOnFoot(GameManager& gm) {
    setActive(gm.Son, false);
    setActive(gm.Father, false);
    setActive(gm.Daughter, false);
    setActive(gm.Mother, false);
    for (const Ref<Object>& child : {gm.Son, gm.Daughter})
        if (Object* walker = child.get()) stopWalking(*walker);
}

void PlayerCar::OutOfCar() {
    // Parking comes before the game manager check, so the car stops even when no manager is found.
    parkCar();
    GameManager* gm = gameManager(GM, *this);
    if (!gm) return;
    setActive(gm->MainCamera, true);
    setActive(gm->CarCamera, false);
    Object* father = required(gm->Player, "GameManager Player", *this);
    if (Object* spot = required(OutPosition, "OutPosition", *this); father && spot) {
        // He is placed before he is activated, so he does not show up at his old spot first;
        // without an OutPosition he is still activated, where he was.
        father->setPosition(spot->position());
        father->setRotation(spot->rotation());
    }
    if (father) father->setActive(true);
    // The map is optional: without one this step is skipped silently.
    if (Object* map = gm->Map.get())
        if (auto* minimap = map->getComponent<Minimap>()) minimap->setTarget(father);
    gm->CharacterControls();
}

void PlayerCar::parkCar() {
    if (auto* body = getComponent<Rigidbody>()) {
        // A kinematic body ignores forces, so a parked car cannot be pushed away; wakeCar reverses
        // both settings.
        body->setDrag(kParkedDrag);
        body->setKinematic(true);
    } else {
        configError(*this, "the car has no rigid body");
    }
}

}  // namespace fd::game
