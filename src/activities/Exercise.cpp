#include "activities/Exercise.h"

#include "activities/activity_step.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace fd::game {

void Exercise::describe(Describe<Exercise>& d) {
    d.field("Arrow", &Exercise::Arrow)
        .field("Text", &Exercise::Text)
        .field("TargetCam", &Exercise::TargetCam)
        .field("btn", &Exercise::btn)
        .op("OnPress", &Exercise::OnPress)
        .op("OnRelease", &Exercise::OnRelease);
}

void Exercise::start() {
    gameManager(GM, *this);
    if (Animator* hint = btn.get()) hint->setBool("fill", true);
}

void Exercise::OnPress() {
    GameManager* gm = gameManager(GM, *this);
    if (!gm) return;
    Press = true;
    playClip(gm->Player.get(), Anim, *this);
    setLeave(*gm, false);
    showStationCamera(*gm, true);
    setHints(false);
}

// Only a hold can be let go: when a finish hides the button under the finger, its press is let
// go too, and that must not bring the hints back (over the next walk, or the success panel).
void Exercise::OnRelease() {
    GameManager* gm = gameManager(GM, *this);
    if (!gm || !Press) return;
    Press = false;
    setLeave(*gm, true);
    showStationCamera(*gm, false);
    setHints(true);
}

void Exercise::update() {
    if (!Press) return;
    GameManager* gm = gameManager(GM, *this);
    Image* fill = gm ? required(gm->ExerciseFill, "GM.ExerciseFill", *this) : nullptr;
    if (!fill) return;
    fill->setFillAmount(fill->fillAmount() + world().time().delta() * kFillPerSecond);
    if (fill->fillAmount() >= 1.0f) finishStation(*gm);
}

// The arrow, the instruction and the hint stay as the press left them until the next hold is let
// go; the next station's own step shows them again.
void Exercise::finishStation(GameManager& gm) {
    if (Button* hold = gm.Gym_Exercise.get()) hold->object().setActive(false);
    Press = false;
    startRoutine(NextExercise());
    gm.ExerciseFill->setFillAmount(0.0f);
    setLeave(gm, true);
    showStationCamera(gm, false);
}

Routine Exercise::NextExercise() {
    co_await wait(1.0);
    if (Object* next = Next.get()) {
        next->setActive(true);
        if (Object* done = Previous.get()) world().destroy(*done);
        if (ControlsOn)
            if (GameManager* gm = gameManager(GM, *this)) gm->CharacterControls();
    } else {
        completeLevel(GM, *this);
    }
}

void Exercise::showStationCamera(GameManager& gm, bool shown) {
    setActive(TargetCam, shown);
    setActive(gm.MainCamera, !shown);
}

void Exercise::setLeave(GameManager& gm, bool leave) {
    if (Animator* father = animatorOf(gm.Player.get(), *this)) father->setBool("leave", leave);
}

void Exercise::setHints(bool shown) {
    setActive(Arrow, shown);
    setActive(Text, shown);
    if (Animator* hint = btn.get()) hint->setBool("fill", shown);
}

}  // namespace fd::game
