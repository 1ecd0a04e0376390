/*
 * Turns the forward axis into animation on every frame that is not paused. `update` first sets a
 * base state, then, if the body is on the ground, picks the movement from the axis and the sprint
 * flag. `b_Animator` chooses between animator flags and clips by name. Three objects can be
 * involved: `mainModel` is animated, `player` is asked whether it stands on the ground, and the
 * sprint flag comes from the `PlayerInputControllerC` beside this component.
 */
#include "characters/PlayerAnimationC.h"

#include "characters/PlayerInputControllerC.h"
#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "level/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/character_mover.h"

namespace fd::game {

namespace {
constexpr float kWalkFrom = 0.01f;
constexpr float kFullForward = 0.9f;
constexpr float kBackFrom = -0.01f;
constexpr float kSprintPlayback = 1.5f;
constexpr float kCrossFade = 0.2f;
constexpr int kRunningLevel = 20;
}  // namespace

void PlayerAnimationC::describe(Describe<PlayerAnimationC>& d) {
    d.field("b_Animator", &PlayerAnimationC::b_Animator)
        .field("runMaxAnimationSpeed", &PlayerAnimationC::runMaxAnimationSpeed)
        .field("player", &PlayerAnimationC::player)
        .field("mainModel", &PlayerAnimationC::mainModel)
        .field("idle", &PlayerAnimationC::idle)
        .field("walk", &PlayerAnimationC::walk)
        .field("run", &PlayerAnimationC::run)
        .field("die", &PlayerAnimationC::die)
        .op("AnimPlay", &PlayerAnimationC::AnimPlay)
        .op("AnimationSpeedSet", &PlayerAnimationC::AnimationSpeedSet);
}

void PlayerAnimationC::start() {
    gameManager(GM, *this, Missing::IsFine);
    // An unset reference means this object, so a character built as a single object needs neither.
    if (!player) player = &object();
    if (!mainModel) mainModel = &object();
    AnimationSpeedSet();
}

void PlayerAnimationC::AnimationSpeedSet() {
    // The fallback is repeated here so that the operation also works before `start` has filled
    // `mainModel`.
    Object* model = mainModel.get() ? mainModel.get() : &object();
    // With an animator this sets the speed of all its playback, and `walkAtSpeed` overwrites it at
    // the next walk. With clips it affects only `run` and stays.
    if (b_Animator) {
        if (auto* animator = model->getComponent<Animator>())
            animator->setSpeed(runMaxAnimationSpeed);
    } else if (auto* clips = model->getComponent<ClipPlayer>()) {
        clips->setSpeed(run, runMaxAnimationSpeed);
    }
}

void PlayerAnimationC::AnimPlay() {
    log::info("kjas");
    if (Object* model = required(mainModel, "mainModel", *this))
        if (auto* clips = model->getComponent<ClipPlayer>()) clips->play(die);
}

void PlayerAnimationC::update() {
    if (world().time().scale() == 0.0f) return;  // paused: keep the last pose
    Object* model = required(mainModel, "mainModel", *this);
    if (!model) return;
    auto* animator = b_Animator ? model->getComponent<Animator>() : nullptr;
    auto* clips = b_Animator ? nullptr : model->getComponent<ClipPlayer>();
    if (animator) {
        // Cleared every frame so that a released stick ends the walk: the code below only switches
        // flags on for movement.
        animator->setBool("run", false);
        animator->setBool("walk", false);
    } else if (clips) {
        clips->crossFade(run, kCrossFade);
    }
    moveVertical = world().service<Input>().getAxis("Vertical");
    // In the air the frame ends with the base state: both flags off for an animator, the `run`
    // clip for a clip player.
    if (!grounded()) return;
    if (animator) animateAnimator(*animator, moveVertical);
    if (clips) animateClips(*clips, moveVertical);
}

void PlayerAnimationC::animateAnimator(Animator& animator, float v) {
    auto walkAtSpeed = [&animator](float playback) {
        animator.setBool("walk", true);
        animator.setBool("run", false);
        animator.setSpeed(playback);
    };
    // Half stick walks at normal playback, and so does any clear backward push. A full stick while
    // sprinting walks at 1.5, except on level 20, where only the "run" flag is set and the
    // playback speed stays as it was.
    if (v > kWalkFrom && v < kFullForward) {
        walkAtSpeed(1.0f);
    } else if (v > kFullForward && sprinting()) {
        if (level() == kRunningLevel)
            animator.setBool("run", true);
        else
            walkAtSpeed(kSprintPlayback);
    } else if (v > kFullForward || v < kBackFrom) {
        walkAtSpeed(1.0f);
    }
}

void PlayerAnimationC::animateClips(ClipPlayer& clips, float v) {
    // Backward movement falls through to `idle` here, unlike the animator path, which walks.
    if (v > kFullForward && sprinting())
        clips.crossFade(run, kCrossFade);
    else if ((v > kWalkFrom && v < kFullForward) || v > kFullForward)
        clips.crossFade(walk, kCrossFade);
    else
        clips.crossFade(idle, kCrossFade);
}

bool PlayerAnimationC::grounded() const {
    Object* body = player.get();
    auto* mover = body ? body->getComponent<CharacterMover>() : nullptr;
    // Without a character mover the body counts as airborne, so no walk is ever shown.
    return mover && mover->isGrounded();
}

bool PlayerAnimationC::sprinting() const {
    auto* input = getComponent<PlayerInputControllerC>();
    return input && input->sprint;
}

int PlayerAnimationC::level() const {
    // -1 is not the running level, so without a game manager a sprint shows as a faster walk.
    return GM ? GM->Level : -1;
}

}  // namespace fd::game
