#include "activities/DoTheDance.h"

#include <algorithm>

#include "activities/activity_step.h"
#include "characters/walk.h"
#include "common/levels.h"
#include "platform/anim/animator.h"

namespace fd::game {

namespace {
constexpr double kDancersLookedAtEvery = 0.1;
constexpr float kTurnDegreesPerSecond = 360.0f;
constexpr float kFacing = 1.0f;  // degrees: turned far enough
}  // namespace

void DoTheDance::describe(Describe<DoTheDance>& d) {
    d.field("Anims", &DoTheDance::Anims)
        .field("DanceButtons", &DoTheDance::DanceButtons)
        .field("OtherPlayers", &DoTheDance::OtherPlayers)
        .field("Player", &DoTheDance::Player)
        .field("Next", &DoTheDance::Next)
        .op("Dance", &DoTheDance::Dance);
}

void DoTheDance::start() {
    gameManager(GM, *this);
    startRoutine(offerFirstMove());
}

Routine DoTheDance::offerFirstMove() {
    co_await wait(kFirstButtonAfter);
    for (double waited = kFirstButtonAfter; waited < kLatestFirstButton && dancersOnTheirWay();
         waited += kDancersLookedAtEvery)
        co_await wait(kDancersLookedAtEvery);
    startRoutine(turnDancersToTheFather());
    showButton(true);
}

// Walkers stop facing the way they walked: the family turns to the father to dance with him.
Routine DoTheDance::turnDancersToTheFather() {
    for (bool turning = true; turning; co_await nextFrame()) {
        const Object* father = Player.get();
        if (!father) co_return;
        const float step = kTurnDegreesPerSecond * world().time().delta();
        turning = false;
        for (const Ref<Object>& dancer : OtherPlayers)
            if (Object* o = dancer.get()) turning |= !turnTowards(*o, father->position(), step);
    }
}

// Turns `o` about the vertical toward `point` by at most `degrees`; true once it faces it.
bool DoTheDance::turnTowards(Object& o, vec3 point, float degrees) {
    vec3 toward = point - o.position();
    toward.y = 0.0f;
    if (glm::length(toward) < 1e-3f) return true;
    const quat facing = lookRotation(glm::normalize(toward));
    o.setRotation(rotateTowards(o.rotation(), facing, degrees));
    return angleBetween(o.forward(), toward) <= kFacing;
}

// The family may still be walking to the dance (after the father has run ahead of them): a move
// danced before they are there would be danced without them.
bool DoTheDance::dancersOnTheirWay() const {
    return std::any_of(OtherPlayers.begin(), OtherPlayers.end(), [](const Ref<Object>& dancer) {
        const Object* o = dancer.get();
        return o && stillWalking(*o);
    });
}

void DoTheDance::Dance() {
    GameManager* gm = gameManager(GM, *this);
    if (!gm) return;
    gm->CharacterControlsOff();
    if (Animator* father = animatorOf(required(Player, "Player", *this), *this))
        father->setSpeed(1.0f);
    const std::string* move = at(Anims, count, "Anims", *this);
    if (move) everyonePlays(*move, *move);
    showButton(false);
    startRoutine(NextDance());
}

Routine DoTheDance::NextDance() {
    co_await wait(kMoveSeconds);
    if (count < kMoves - 1) {
        ++count;
        showButton(true);
        co_return;
    }
    if (GameManager* gm = gameManager(GM, *this)) endDance(*gm);
}

// The morning jog ends on the dance itself; elsewhere the level's next step follows.
void DoTheDance::endDance(GameManager& gm) {
    if (gm.Level == kMorningJogLevel) {
        gm.LevelComplete();
        return;
    }
    gm.CharacterControls();
    activateNext(Next, *this);
    everyonePlays("Idle", "Idle_Neutral_1");
}

void DoTheDance::showButton(bool shown) {
    if (Object* button = objectAt(DanceButtons, count, "DanceButtons", *this))
        button->setActive(shown);
}

void DoTheDance::everyonePlays(const std::string& fatherState, const std::string& othersState) {
    playClip(Player.get(), fatherState, *this);
    for (const Ref<Object>& dancer : OtherPlayers)
        playClip(dancer.get(), othersState, *this);
}

}  // namespace fd::game
