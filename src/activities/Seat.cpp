#include "activities/Seat.h"

#include "activities/ChairBack.h"
#include "activities/activity_step.h"
#include "characters/PlayerMove.h"
#include "characters/father_control.h"
#include "characters/placement.h"
#include "characters/walk.h"
#include "platform/anim/animator.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"

namespace fd::game {

void Seat::start() {
    gameManager(GM, *this);
}

// Only the member of the configured name sits here, whatever its tag.
void Seat::onTriggerEnter(Collider& other) {
    Object& sitter = other.bodyObject();
    if (sitter.name() != SitterName) return;
    stopSitter(sitter);
    temp = &sitter;
    startRoutine(SitNow());
}

void Seat::stopSitter(Object& sitter) {
    if (kind_.moverOffAtEntry)
        if (auto* mover = sitter.getComponent<CharacterMover>()) mover->setEnabled(false);
    if (auto* animator = sitter.getComponent<Animator>()) animator->setBool("walk", false);
    if (!PlayerSit) return;
    Player = &sitter;
    if (!kind_.controlsOffAtEntry) return;
    GameManager* gm = gameManager(GM, *this);
    if (!gm) return;
    if (Object* father = required(gm->Player, "GM.Player", *this)) takeFatherControl(*father);
    gm->CharacterControlsOff();
}

Routine Seat::SitNow() {
    if (kind_.waitBeforeChair > 0.0) co_await wait(kind_.waitBeforeChair);
    if (Chair.get()) {
        slideChair();
        co_await wait(kChairSeconds);
    }
    Object* sitter = PlayerSit ? Player.get() : temp.get();
    if (!sitter) co_return;  // gone while the chair slid
    seat(*sitter);
    EnableObjects();
    DisableObjects();
    co_await wait(kind_.waitBeforeAnimation);
    playClip(temp.get(), anim, *this);
    if (levelFinish) completeLevel(GM, *this);
    if (PlayerSit) finishOneShot(*this);
}

void Seat::slideChair() {
    if (auto* slide = Chair.get()->getComponent<ChairBack>())
        slide->setEnabled(true);
    else
        configError(*this, "Chair '" + Chair.get()->path() + "' has no ChairBack");
}

// On the spot, nothing of the sitter's own moves it any more: no walker, no navigation agent,
// no on-foot controls (their walk animation would carry it off the seat).
void Seat::seat(Object& sitter) {
    if (Object* spot = required(SittingPosition, "SittingPosition", *this)) placeAt(sitter, *spot);
    stopWalking(sitter);
    if (sitter.getComponent<PlayerMove>()) takeFatherControl(sitter);
}

void Seat::EnableObjects() {
    applyEnables(Enables);
}

void Seat::DisableObjects() {
    applyDisables(Disables);
}

}  // namespace fd::game
