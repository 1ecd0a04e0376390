/*
 * Runs the configured task when the player's body enters the trigger. `onTriggerEnter` keeps that
 * body in `tempPlayer`, starts two routines side by side, and handles conversation, walkers and
 * cleaning in the same call. `WaitforTask` takes the controls, swings the camera and, after its
 * waits, plays the animation, brakes the car and applies the first lists. `LateEnablesDisables`
 * counts its own time from the same entry and applies the late lists. Neither routine waits for
 * the other, so the configured times alone order their effects.
 */
#include "characters/PerformTask.h"

#include <cmath>

#include "characters/NavMeshTest.h"
#include "characters/Player.h"
#include "characters/RPGCamera.h"
#include "characters/father_control.h"
#include "characters/walk.h"
#include "common/car_drag.h"
#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/lists.h"
#include "common/step.h"
#include "dialogue/CameraMoveLeft.h"
#include "dialogue/CameraMoveRight.h"
#include "level/GameManager.h"
#include "level/LevelEnbalesDisables.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/kits/minimap/minimap_marker.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas.h"

namespace fd::game {

namespace {
constexpr float kListsAfterControls = 0.5f;
constexpr int kTrayLevel = 2;
// Within this many degrees of the view, the people he talks to stand straight ahead.
constexpr float kStraightOn = 30.0f;

Animator* animatorOf(const Ref<Object>& body) {
    Object* o = body.get();
    return o ? o->getComponent<Animator>() : nullptr;
}

// Hands the main camera to a conversation mover; `chat` holds it until the dialogue closes.
template <class Mover>
void swingWith(Object& camera, bool chat) {
    if (auto* mover = camera.getComponent<Mover>()) {
        mover->setEnabled(true);
        // `chat` is only ever raised here: a swing without a conversation leaves the flag as it
        // was.
        if (chat) mover->chat = true;
    }
    if (auto* follow = camera.getComponent<RPGCamera>()) follow->setEnabled(false);
}
}  // namespace

void AIWalk::describe(Describe<AIWalk>& d) {
    d.field("Model", &AIWalk::Model).field("Destination", &AIWalk::Destination);
}

void PerformTask::describe(Describe<PerformTask>& d) {
    d.field("EnableObjects", &PerformTask::EnableObjects)
        .field("DisableObject", &PerformTask::DisableObject)
        .field("LateEnableObjects", &PerformTask::LateEnableObjects)
        .field("LateDisableObject", &PerformTask::LateDisableObject)
        .field("Dialogue", &PerformTask::Dialogue)
        .field("TaskAnim", &PerformTask::TaskAnim)
        .field("OnCar", &PerformTask::OnCar)
        .field("waitTime", &PerformTask::waitTime)
        .field("LateWaitTime", &PerformTask::LateWaitTime)
        .field("WalkAfterChat", &PerformTask::WalkAfterChat)
        .field("Safai", &PerformTask::Safai)
        .field("CamMoveLeft", &PerformTask::CamMoveLeft)
        .field("CamMoveRight", &PerformTask::CamMoveRight)
        .field("chatPosition", &PerformTask::chatPosition)
        .field("WalkModels", &PerformTask::WalkModels)
        .op("RideAgain", &PerformTask::RideAgain);
}

void PerformTask::start() {
    gameManager(GM, *this);
}

void PerformTask::onTriggerEnter(Collider& other) {
    Object& body = other.bodyObject();
    if (!isPlayer(other)) return;
    GameManager* gm = gameManager(GM, *this);
    if (!gm) return;
    // Stored before anything starts, because `WaitforTask` and `startCleaning` both read the body
    // from here.
    tempPlayer = &body;
    startRoutine(WaitforTask());
    startRoutine(LateEnablesDisables());
    hideMarker();
    if (Dialogue)
        gm->Chatting();
    else if (WalkAfterChat)
        sendWalkersNow();
    // This runs with or without a conversation. Without one the members are already walking, and
    // only the zone's flag and the walkers' destinations are set; with one they are also listed in
    // the zone.
    if (WalkAfterChat) prepareWalkAfterChat(*gm);
    if (Safai) startCleaning(*gm);
}

void PerformTask::hideMarker() {
    if (auto* marker = object().getComponentInChildren<MinimapMarker>()) marker->setEnabled(false);
}

void PerformTask::sendWalkersNow() {
    for (const AIWalk& walk : WalkModels)
        if (Object* model = required(walk.Model, "WalkModels.Model", *this))
            sendWalking(*model, walk.Destination, *this);
}

// The zone lets the members walk when the next dialogue box closes; with a conversation here
// they wait for it, so they are listed in the zone's Models at their own index.
void PerformTask::prepareWalkAfterChat(GameManager& gm) {
    LevelEnbalesDisables* zone = required(gm.PlayerPosition, "GM.PlayerPosition", *this);
    if (!zone) return;
    zone->WalkAfterChat = true;
    // A skipped entry does not shift the ones after it: if entry 0 has no walker, entry 1 still
    // goes to slot 1 of the zone's `Models`.
    for (int i = 0; i < static_cast<int>(WalkModels.size()); ++i) {
        Object* model = WalkModels[i].Model.get();
        auto* walker = model ? model->getComponent<NavMeshTest>() : nullptr;
        if (!walker) {
            configError(*this, "WalkModels entry " + std::to_string(i) + " has no walker");
            continue;
        }
        // The destination is written to the walker itself, since the zone's list receives only the
        // model.
        walker->Destination = WalkModels[i].Destination;
        if (!Dialogue) continue;
        if (Ref<Object>* slot = at(zone->Models, i, "the zone's Models", *this)) *slot = model;
    }
}

void PerformTask::startCleaning(GameManager& gm) {
    // The animation plays on the body that entered, while the pause runs on the `Player` component
    // of `GM.Player`. If one is missing, the other still goes ahead.
    if (Animator* animator = animatorOf(tempPlayer))
        animator->play("Clean");
    else
        configError(*this, "the body at the cleaning task has no animator");
    Object* father = required(gm.Player, "GM.Player", *this);
    auto* player = father ? father->getComponent<Player>() : nullptr;
    if (player)
        player->startRoutine(player->WaitforSafai());
    else if (father)
        configError(*this, "the father has no Player component");
}

// The controls and the camera change before the first wait, the rest after it. With a `waitTime`
// of 2 the animation plays 2 seconds after entry and the lists apply at 2.5.
Routine PerformTask::WaitforTask() {
    GameManager* gm = GM.get();
    if (!gm) co_return;
    gm->CharacterControlsOff();
    swingCameras(*gm);
    co_await wait(waitTime);
    // Fetched after the wait and checked for null, so a body that is gone by then only loses the
    // turn towards `chatPosition`.
    Object* body = tempPlayer.get();
    if (Object* place = chatPosition.get(); place && body) body->setRotation(place->rotation());
    playTaskAnimation(*gm);
    if (OnCar) brakeCar(*gm);
    if (Object* father = required(gm->Player, "GM.Player", *this)) giveFatherControl(*father);
    co_await wait(kListsAfterControls);
    applyLists(EnableObjects, DisableObject);
}

// The delay runs from the entry, not from the end of `WaitforTask`. For these lists to come last,
// `LateWaitTime` must be more than `waitTime` plus 0.5: with 2 and 3 seconds the late lists apply
// at 2, the first ones at 3.5.
Routine PerformTask::LateEnablesDisables() {
    co_await wait(LateWaitTime);
    // With a conversation, the zone gives the controls back when the dialogue box closes.
    if (!Dialogue)
        if (GameManager* gm = GM.get()) gm->CharacterControls();
    applyLists(LateEnableObjects, LateDisableObject);
}

void PerformTask::swingCameras(GameManager& gm) {
    // The two flags ask for a swing at all; which mover then runs is decided below and may be the
    // opposite of the flag that was set.
    if (!CamMoveLeft && !CamMoveRight) return;
    Object* camera = required(gm.MainCamera, "GM.MainCamera", *this);
    if (!camera) return;
    if (swingsWithGrowingHeading(*camera, gm))
        swingWith<CameraMoveLeft>(*camera, Dialogue);
    else
        swingWith<CameraMoveRight>(*camera, Dialogue);
}

// The view turns towards the people the father talks to: when they stand clearly to one side
// of the view, the swing turns that way, whichever side the player came from. About straight
// ahead (or with nobody to talk to), the configured sense holds: the level puts it where the
// room has space.
bool PerformTask::swingsWithGrowingHeading(const Object& camera, GameManager& gm) const {
    std::optional<vec3> partners = partnersPlace(gm);
    // Only `CamMoveLeft` is consulted for the fallback, so it wins when both flags are set, and
    // `CamMoveRight` alone gives false.
    if (!partners) return CamMoveLeft;
    vec3 view = camera.forward();
    vec3 towards = *partners - camera.position();
    // Dropping the heights leaves a pure difference in heading, so people standing lower or higher
    // than the camera do not distort the angle.
    view.y = towards.y = 0.0f;
    float side = signedAngle(view, towards, vec3(0.0f, 1.0f, 0.0f));
    // At 20 degrees to either side the configured flag decides. At 45 the result is true and at
    // -45 false, whatever the flags say; exactly 30 already counts as to the side.
    if (std::abs(side) < kStraightOn) return CamMoveLeft;
    return side > 0.0f;
}

// The middle of everyone who answers the father in the zone's coming conversation.
std::optional<vec3> PerformTask::partnersPlace(GameManager& gm) const {
    LevelEnbalesDisables* zone = gm.PlayerPosition.get();
    // `talkNum` must lie inside `talk` before it is used as an index below. Outside that range, or
    // without a conversation, there is nobody to turn to and the caller falls back to its flag.
    if (!Dialogue || !zone || zone->talkNum < 0 ||
        zone->talkNum >= static_cast<int>(zone->talk.size()))
        return std::nullopt;
    vec3 sum(0.0f);
    int people = 0;
    // People are counted per line, not per person, so someone with more lines weighs more: three
    // lines by a person at x = 0 and one by a person at x = 4 give x = 1.
    for (const Dialogues& line : zone->talk[zone->talkNum].chatNum)
        if (Object* other = line.OtherPerson.get()) {
            sum += other->position();
            ++people;
        }
    // Lines without an `OtherPerson` add nothing; if none has one, leaving here avoids a division
    // by zero.
    if (people == 0) return std::nullopt;
    return sum / static_cast<float>(people);
}

void PerformTask::playTaskAnimation(GameManager& gm) {
    Animator* animator = animatorOf(tempPlayer);
    // A configured animation takes precedence: the "tray" flag is cleared only on level 2 and only
    // when `TaskAnim` is empty.
    if (!TaskAnim.empty()) {
        if (animator)
            animator->play(TaskAnim);
        else
            configError(*this, "the body at the task has no animator for TaskAnim");
    } else if (gm.Level == kTrayLevel && animator) {
        animator->setBool("tray", false);
    }
}

// The high drag of 6 lasts 2 seconds. `RideAgain` then sets the fixed rolling drag, not whatever
// value the car had before, and leaves the canvas alone.
void PerformTask::brakeCar(GameManager& gm) {
    setCarDrag(kBrakeDrag);
    if (Canvas* canvas = gm.DrivingCanvas.get()) canvas->setEnabled(false);
    invoke(&PerformTask::RideAgain, kBrakeSeconds);
}

void PerformTask::RideAgain() {
    setCarDrag(kRollingDrag);
}

void PerformTask::setCarDrag(float drag) {
    GameManager* gm = gameManager(GM, *this);
    if (Object* car = gm ? required(gm->Car, "GM.Car", *this) : nullptr)
        game::setCarDrag(*car, drag, *this);
}

}  // namespace fd::game
