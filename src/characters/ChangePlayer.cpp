#include "characters/ChangePlayer.h"

#include "characters/Texturing.h"
#include "characters/game_manager.h"
#include "level/GameManager.h"
#include "level/helpers.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace fd::game {

void ChangePlayer::describe(Describe<ChangePlayer>& d) {
    d.field("TexNum", &ChangePlayer::TexNum)
        .field("Next", &ChangePlayer::Next)
        .op("fun", &ChangePlayer::fun);
}

void ChangePlayer::start() {
    GM = findByType<GameManager>();
}

void ChangePlayer::onTriggerEnter(Collider& other) {
    if (!other.bodyObject().compareTag("Player")) return;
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
    setActive(Next, true);
    world().destroy(object());
}

}  // namespace fd::game
