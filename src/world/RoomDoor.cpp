#include "world/RoomDoor.h"

#include <glm/geometric.hpp>

#include "characters/father_control.h"
#include "common/animators.h"
#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/lists.h"
#include "common/step.h"
#include "level/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/world.h"
#include "platform/kits/minimap/minimap.h"
#include "platform/physics/box_collider.h"

namespace fd::game {

// The house's doors also stand in the town viewer, which has no game manager: there they only
// walk the father through.
void RoomDoor::start() {
    gameManager(GM, *this, Missing::IsFine);
}

void RoomDoor::onTriggerEnter(Collider& other) {
    Object& body = other.bodyObject();
    if (isPlayer(other) && comesFromBehind(body)) walkFatherThrough(body);
}

// A doorway holds two doors on one spot, one facing each way; the one he is walked through is
// the one whose facing leads away from where he comes from. The other, which he enters at the
// same moment, leaves him alone.
bool RoomDoor::comesFromBehind(const Object& body) const {
    Object* facing = ObjPosition.get();
    if (!facing) return true;  // walkFatherThrough names the missing field
    return glm::dot(body.position() - object().position(), facing->forward()) <= 0.0f;
}

void RoomDoor::walkFatherThrough(Object& father) {
    Player = father;
    setVolumeOn(false);
    Animator* animator = animatorOf(&father, *this);
    if (animator) walkAtWalkingPace(*animator);
    takeFatherControl(father);
    if (animator) animator->setApplyRootMotion(true);
    if (Object* facing = required(ObjPosition, "ObjPosition", *this))
        father.setRotation(facing->rotation());
    setDoorOpen(true);
    if (minimapFollows(father)) {
        applyLists(Enables, Disables);
    }
    startRoutine(CloseDoor());
}

// Through the door by his walk, never by a run or a sprint that would carry him further.
void RoomDoor::walkAtWalkingPace(Animator& animator) {
    animator.setBool("walk", true);
    if (animator.controller() && animator.controller()->hasParameter("run"))
        animator.setBool("run", false);
    animator.setSpeed(1.0f);
}

Routine RoomDoor::CloseDoor() {
    co_await wait(1.5);
    if (Object* father = Player.get())
        if (auto* animator = father->getComponent<Animator>()) animator->setBool("walk", false);
    co_await wait(0.5);
    if (Object* father = Player.get()) {
        giveFatherControl(*father);
        if (auto* animator = father->getComponent<Animator>()) animator->setApplyRootMotion(false);
    }
    setVolumeOn(true);
    setDoorOpen(false);
}

bool RoomDoor::minimapFollows(const Object& body) const {
    Object* map = GM ? GM->Map.get() : nullptr;
    Minimap* minimap = map ? map->getComponent<Minimap>() : nullptr;
    return minimap && minimap->followed() == &body;
}

void RoomDoor::setDoorOpen(bool open) {
    if (Animator* door = required(DoorAnim, "DoorAnim", *this)) door->setBool(openParameter_, open);
}

void RoomDoor::setVolumeOn(bool on) {
    if (auto* volume = getComponent<BoxCollider>())
        volume->setEnabled(on);
    else
        configError(*this, "the door has no box trigger volume");
}

}  // namespace fd::game
