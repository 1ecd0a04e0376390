/*
 * Drives a throw through three stages held in `count`, the index into ED whose lists Enable and
 * Disable apply. Fade_To_Throw prepares stage 0, ThrowDirectionAdjustment handles the first press
 * as stage 1 and ThrowSpeedAdjustment the second as stage 2, after which DelayToReStart sets it
 * back to 0. The first two steps each add the listener for the next press to the same button. The
 * aim saved in raycastDir and the factor in AppliedForce meet in throwBall.
 */
#include "activities/BasketBallPlay.h"

#include "activities/activity_step.h"
#include "level/Win_Loose.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace fd::game {

void Enables_Disables::describe(Describe<Enables_Disables>& d) {
    d.field("EnableObjects", &Enables_Disables::EnableObjects)
        .field("DisableObjects", &Enables_Disables::DisableObjects);
}

void BasketBallPlay::describe(Describe<BasketBallPlay>& d) {
    d.field("Ball", &BasketBallPlay::Ball)
        .field("target", &BasketBallPlay::target)
        .field("BallPosition", &BasketBallPlay::BallPosition)
        .field("Btn", &BasketBallPlay::Btn)
        .field("slide", &BasketBallPlay::slide)
        .field("temp", &BasketBallPlay::temp)
        .field("ED", &BasketBallPlay::ED)
        .field("Anim", &BasketBallPlay::Anim)
        .op("FadeToThrow", &BasketBallPlay::FadeToThrow)
        .op("ThrowDirectionAdjustment", &BasketBallPlay::ThrowDirectionAdjustment)
        .op("ThrowSpeedAdjustment", &BasketBallPlay::ThrowSpeedAdjustment);
}

void BasketBallPlay::start() {
    count = 0;
    gameManager(GM, *this);
}

// Each limit belongs to the band above it: 0.39 gives 20, 0.4 gives 30 and 0.8 gives 34.
float BasketBallPlay::powerFor(float value) {
    if (value < 0.4f) return kWeakPower;
    if (value < 0.8f) return kGoodPower;
    return kFullPower;
}

Routine BasketBallPlay::Fade_To_Throw() {
    GameManager* gm = gameManager(GM, *this);
    if (!gm) co_return;
    co_await fadeThenWait(*gm);
    setMarkerMoving(true);
    if (Animator* father = animatorOf(gm->Player.get(), *this)) father->setBool("tray", true);
    holdBallAtStart();
    // Both pick their lists by `count`, so it moves on only after they have run; raising it first
    // would apply the next stage's lists.
    Enable();
    Disable();
    count = 1;
    clickNext(&BasketBallPlay::ThrowDirectionAdjustment);
}

void BasketBallPlay::FadeToThrow() {
    startRoutine(Fade_To_Throw());
}

void BasketBallPlay::ThrowDirectionAdjustment() {
    // The marker stops before its position is read, so the aim matches where the player sees it
    // stand.
    setMarkerMoving(false);
    if (Object* marker = required(target, "target", *this)) RaycastTowardsThing(*marker);
    Enable();
    Disable();
    count = 2;
    // Without this the next press would run the aim step again along with the throw.
    removeRuntimeClicks();
    clickNext(&BasketBallPlay::ThrowSpeedAdjustment);
}

void BasketBallPlay::RaycastTowardsThing(Object& t_arget) {
    // The offset is not normalised, so a farther marker also means a harder throw: an offset of
    // (0, 2, 5) at power 30 gives a force of (0, 60, 150) before the lift.
    if (Object* ball = required(Ball, "Ball", *this))
        raycastDir = t_arget.position() - ball->position();
}

void BasketBallPlay::ThrowSpeedAdjustment() {
    if (Slider* gauge = required(slide, "slide", *this)) AppliedForce = powerFor(gauge->value());
    Enable();
    Disable();
    // The throw listener stays on the button until DelayToReStart clears it, so hiding the button
    // keeps a second press from throwing again.
    if (Button* button = Btn.get()) button->object().setActive(false);
    if (GameManager* gm = gameManager(GM, *this)) {
        if (Animator* father = animatorOf(gm->Player.get(), *this)) father->setBool("tray", false);
        playClip(gm->Player.get(), Anim, *this);
    }
    throwBall();
    startRoutine(DelayToReStart());
}

// The restart comes before the clean-up: the new preparation adds its click only after its
// fade, so the removal below cannot take it away.
Routine BasketBallPlay::DelayToReStart() {
    co_await wait(kSecondsToNextThrow);
    count = 0;
    if (Win_Loose* hoop = required(temp, "temp", *this);
        hoop && hoop->winCount < Win_Loose::kGoalsToWin)
        startRoutine(Fade_To_Throw());
    removeRuntimeClicks();
    // Being kinematic holds the ball still until holdBallAtStart releases it for the next throw;
    // when no throw follows, it stays that way.
    if (Object* ball = Ball.get())
        if (auto* body = ball->getComponent<Rigidbody>()) body->setKinematic(true);
}

void BasketBallPlay::Enable() {
    if (const Enables_Disables* lists = stage()) applyEnables(lists->EnableObjects);
}

void BasketBallPlay::Disable() {
    if (const Enables_Disables* lists = stage()) applyDisables(lists->DisableObjects);
}

const Enables_Disables* BasketBallPlay::stage() {
    return at(ED, count, "ED", *this);
}

// The marker's animation moves it; with the animator off it stays where it stands.
void BasketBallPlay::setMarkerMoving(bool moving) {
    if (Animator* animator = animatorOf(target.get(), *this)) animator->setEnabled(moving);
}

// The ball waits at its start point, floating until the throw.
void BasketBallPlay::holdBallAtStart() {
    Object* ball = required(Ball, "Ball", *this);
    Object* start = required(BallPosition, "BallPosition", *this);
    if (!ball || !start) return;
    auto* body = ball->getComponent<Rigidbody>();
    if (!body) return configError(*this, "Ball has no rigid body");
    body->setKinematic(false);
    body->setUseGravity(false);
    ball->setPosition(start->position());
    body->setVelocity(vec3(0.0f));
    body->setAngularVelocity(vec3(0.0f));
}

// Two continuous forces for one physics step: the aim scaled by the power, and the lift.
void BasketBallPlay::throwBall() {
    Object* ball = required(Ball, "Ball", *this);
    auto* body = ball ? ball->getComponent<Rigidbody>() : nullptr;
    if (!body) return;
    body->addForce(raycastDir * AppliedForce);
    body->addForce(object().up() * kLiftForce);
    body->setUseGravity(true);
}

void BasketBallPlay::clickNext(void (BasketBallPlay::*action)()) {
    Button* button = required(Btn, "Btn", *this);
    if (!button) return;
    Ref<BasketBallPlay> self(this);
    // The listener holds a Ref rather than `this`, so a press after the component has gone does
    // nothing.
    button->addListener([self, action] {
        if (BasketBallPlay* play = self.get()) (play->*action)();
    });
}

void BasketBallPlay::removeRuntimeClicks() {
    if (Button* button = Btn.get()) button->removeAllListeners();
}

}  // namespace fd::game
