/*
 * The trigger callbacks tie the pick button to the player's presence. Pressing it runs
 * pickAllItems(), which ends that phase and starts a chain of routines: open the dance if it is
 * due, let one frame pass, fade the flash, then finish the step and switch on the next particle.
 */
#include "activities/FlashPicks.h"

#include "activities/activity_step.h"
#include "common/fade_group.h"
#include "common/levels.h"
#include "platform/physics/collider.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace fd::game {

void FlashPicks::describe(Describe<FlashPicks>& d) {
    d.field("PickBtn", &FlashPicks::PickBtn)
        .required()
        .field("FlashImage", &FlashPicks::FlashImage)
        .required()
        .field("NextParticle", &FlashPicks::NextParticle)
        .field("ItemsStatus", &FlashPicks::ItemsStatus)
        .op("pickAllItems", &FlashPicks::pickAllItems);
}

void FlashPicks::start() {
    gameManager(GM, *this);
}

void FlashPicks::onTriggerStay(Collider& other) {
    showPickButton(other, true);
}

void FlashPicks::onTriggerExit(Collider& other) {
    showPickButton(other, false);
}

void FlashPicks::showPickButton(const Collider& other, bool shown) {
    if (isPlayer(other)) setActive(PickBtn, shown);
}

void FlashPicks::pickAllItems() {
    setActive(PickBtn, false);
    // Closed together with the button: while the volume is open, onTriggerStay() would show the
    // button again during the fade.
    closeOwnVolume(*this);
    startRoutine(PickingAllItems());
}

Routine FlashPicks::PickingAllItems() {
    openDanceWhenShoppingDone();
    co_await nextFrame();
    startRoutine(PickedAllItems());
}

// Only the groceries level dances, and only once everything is in the basket.
void FlashPicks::openDanceWhenShoppingDone() {
    if (!ItemsStatus) return;
    GameManager* gm = gameManager(GM, *this);
    if (!gm || gm->Level != kGroceriesLevel) return;
    if (Object* dance = required(gm->DanceBtns, "GM.DanceBtns", *this)) dance->setActive(true);
}

Routine FlashPicks::PickedAllItems() {
    // The group is fetched anew on each pass, so a flash that is missing or disappears midway ends
    // the loop and endFlash() still runs, letting the next spot open.
    while (CanvasGroup* flash = fadeGroup(FlashImage, "FlashImage", *this)) {
        if (flash->alpha() <= 0.0f) break;
        // From full opacity this takes 34 steps, since 33 steps of 0.03 remove only 0.99.
        flash->setAlpha(flash->alpha() - kFlashStep);
        co_await wait(kFlashStepSeconds);
    }
    endFlash();
}

void FlashPicks::endFlash() {
    if (Image* flash = FlashImage.get()) flash->object().setActive(false);
    finishOneShot(*this);
    setActive(NextParticle, true);
}

}  // namespace fd::game
