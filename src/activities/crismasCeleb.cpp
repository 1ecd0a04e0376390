/*
 * Starts the captioned eye blink and, beside it, a routine that changes the clothes and then shows
 * the dance panel. Nothing but the timing constants ties the two together, so a change to the
 * blink's length needs matching waits.
 */
#include "activities/crismasCeleb.h"

#include "activities/activity_step.h"
#include "characters/Texturing.h"

namespace fd::game {

void crismasCeleb::describe(Describe<crismasCeleb>& d) {
    d.field("DanceButtons", &crismasCeleb::DanceButtons).required();
}

void crismasCeleb::start() {
    gameManager(GM, *this);
}

void crismasCeleb::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    GameManager* gm = gameManager(GM, *this);
    if (!gm) return;
    gm->EyeBlinkCutScene(kCaption, kCaptionSeconds);
    startRoutine(COCO());
}

Routine crismasCeleb::COCO() {
    // The clothes change at 4 seconds, while the eyes are closed, and the panel follows at 8, just
    // after they open.
    co_await wait(kClothesAfter);
    if (GameManager* gm = gameManager(GM, *this)) putOnChristmasClothes(*gm);
    co_await wait(kDanceAfterClothes);
    if (Object* dance = required(DanceButtons, "DanceButtons", *this)) dance->setActive(true);
    finishOneShot(*this);
}

void crismasCeleb::putOnChristmasClothes(GameManager& gm) {
    if (auto* outfits = gm.getComponent<Texturing>())
        outfits->AllModelTexturesChange(kChristmasOutfit, kChristmasOutfit, kChristmasOutfit);
    else
        configError(*this, "no Texturing beside the game manager: the outfits stay");
}

}  // namespace fd::game
