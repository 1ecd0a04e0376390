#include "dialogue/ConversationCamera.h"

#include "characters/RPGCamera.h"
#include "common/config.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace fd::game {

namespace {
constexpr float kTargetPush = 2.0f;  // units per second along the target's forward
constexpr float kTurnRate = 120.0f;  // degrees per second about the target
constexpr float kLift = 1.0f;        // units per second along the camera's up
constexpr float kApproach = 2.0f;    // units per second along the camera's forward
}  // namespace

void ConversationCamera::update() {
    if (!Once) {
        startRoutine(Moving());
        Once = true;
    }
    if (hold) return;
    if (stop)
        MoveBack();
    else
        MoveRight();
}

void ConversationCamera::FunStopChat() {
    startRoutine(StopChat());
}

Routine ConversationCamera::StopChat() {
    stop = true;
    hold = false;
    co_await wait(kSwingSeconds);
    chat = false;
    stop = false;
    Once = false;
    handBack();
}

void ConversationCamera::CameraMove() {
    startRoutine(Moving());
}

Routine ConversationCamera::Moving() {
    setEnabled(true);
    setFollowCamera(false);
    stop = false;
    required(Target, "Target", *this);
    co_await wait(kSwingSeconds);
    hold = true;
    stop = true;
    if (chat) co_return;  // held until the dialogue box is closed
    co_await wait(kHoldSeconds);
    stop = true;
    hold = false;
    co_await wait(kSwingSeconds);
    stop = false;
    Once = false;
    handBack();
    onPlainHandBack();
}

void ConversationCamera::MoveRight() {
    swing(1.0f);
}

void ConversationCamera::MoveBack() {
    swing(-1.0f);
}

void ConversationCamera::swing(float direction) {
    Object* target = Target.get();
    if (!target) return;
    float dt = world().time().delta();
    Object& camera = object();
    target->translate(target->forward() * (direction * kTargetPush * dt));
    // Turn about the world vertical through the target: position and facing together.
    quat turn = angleAxis(direction * turnSign_ * kTurnRate * dt, vec3(0.0f, 1.0f, 0.0f));
    vec3 pivot = target->position();
    camera.setPosition(pivot + turn * (camera.position() - pivot));
    camera.setRotation(turn * camera.rotation());
    camera.translate(camera.up() * (direction * kLift * dt));
    camera.translate(camera.forward() * (direction * kApproach * dt));
}

void ConversationCamera::handBack() {
    setEnabled(false);
    setFollowCamera(true);
}

void ConversationCamera::setFollowCamera(bool enabled) {
    if (auto* follow = getComponent<RPGCamera>()) follow->setEnabled(enabled);
}

}  // namespace fd::game
