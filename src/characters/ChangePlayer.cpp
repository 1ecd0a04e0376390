/*
 * Entering the volume starts the blink and a timer; when the timer runs out, fun changes the
 * outfit, activates Next and retires the volume.
 */
#include "characters/ChangePlayer.h"

#include "characters/Texturing.h"
#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/lists.h"
#include "common/step.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace fd::game {

void ChangePlayer::describe(Describe<ChangePlayer>& d) {
    d.field("TexNum", &ChangePlayer::TexNum)
        .field("Next", &ChangePlayer::Next)
        .op("fun", &ChangePlayer::fun);
}

void ChangePlayer::start() {
    gameManager(GM, *this);
}

void ChangePlayer::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    // Without a game manager there is no blink, but the change is still scheduled, so the level
    // can move on to Next.
    if (GameManager* gm = gameManager(GM, *this))
        gm->EyeBlinkCutScene("Getting Ready for Work...", 2.0f);
    invoke(&ChangePlayer::fun, kChangeAfter);
}

// Destroying the volume also cancels a second change scheduled by entering again.
void ChangePlayer::fun() {
    GameManager* gm = gameManager(GM, *this);
    auto* texturing = gm ? gm->getComponent<Texturing>() : nullptr;
    if (texturing) {
        texturing->setEnabled(true);
        texturing->FatherTextureChange(TexNum);
    } else if (gm) {
        configError(*this, "the game manager has no Texturing");
    }
    // Reached even when the outfit could not be changed, so a faulty setup doesn't hold up the
    // story.
    activateNext(Next, *this);
    finishOneShot(*this);
}

}  // namespace fd::game
