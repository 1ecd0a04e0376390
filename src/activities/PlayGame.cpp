/*
 * Two flags, ballIn and playerIn, are kept by the trigger callbacks, and update turns them into
 * what the screen shows. The view change depends on the player alone and is repeated with each
 * stay callback, so everything in takeOverThePitch must bear being done again.
 */
#include "activities/PlayGame.h"

#include "activities/FootBall.h"
#include "activities/activity_step.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"

namespace fd::game {

namespace {
constexpr const char* kBallTag = "FootBall";
}

void PlayGame::describe(Describe<PlayGame>& d) {
    d.field("Controls", &PlayGame::Controls).field("ft", &PlayGame::ft);
}

void PlayGame::start() {
    gameManager(GM, *this);
}

const char* PlayGame::lineFor(int passes) {
    // Counts 0, 3 and 5 name the daughter, which makes her the target of passes 1, 4 and 6; passes
    // 2, 3, 5 and those from 7 on go to the son.
    if (passes == 0 || passes == 3 || passes == 5) return "Pass the Ball to Your Daughter";
    return "Pass the Ball to Your Son";
}

void PlayGame::onTriggerStay(Collider& other) {
    // One call reports one body, so ball and player are noted separately and only update combines
    // them.
    if (other.bodyObject().compareTag(kBallTag)) ballIn = true;
    if (!isPlayer(other)) return;
    playerIn = true;
    takeOverThePitch();
}

void PlayGame::onTriggerExit(Collider& other) {
    if (other.bodyObject().compareTag(kBallTag)) ballIn = false;
    if (isPlayer(other)) playerIn = false;
}

void PlayGame::update() {
    bool playing = ballIn && playerIn;
    // Set before the early return, so the buttons also go away once either of the two has left.
    setActive(Controls, playing);
    if (!playing) return;
    FootBall* ball = required(ft, "ft", *this);
    if (!ball) return;
    if (Text* line = required(ball->Ins, "ft.Ins", *this)) line->setText(lineFor(ball->count));
}

// The zone's first child holds the pitch's view, which stands in for the follow camera; the
// kick plays on the spot.
void PlayGame::takeOverThePitch() {
    GameManager* gm = gameManager(GM, *this);
    if (!gm) return;
    setActive(gm->MainCamera, false);
    gm->GuiOff();
    if (Object* zone = gm->activeZone(); zone && zone->childCount() > 0)
        zone->child(0)->setActive(true);
    else
        configError(*this, "the level's zone has no child to show the pitch");
    if (Animator* father = animatorOf(gm->Father.get(), *this)) father->setApplyRootMotion(false);
}

}  // namespace fd::game
