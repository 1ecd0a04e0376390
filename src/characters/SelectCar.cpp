#include "characters/SelectCar.h"

#include "common/game_manager_lookup.h"
#include "common/step.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace fd::game {

void SelectCar::describe(Describe<SelectCar>& d) {
    d.op("CatTexture", &SelectCar::CatTexture);
}

void SelectCar::start() {
    gameManager(GM, *this);
}

// A press may come in the frame the picker appears, before this component has started.
void SelectCar::CatTexture(int value) {
    world().service<Prefs>().setInt("CatTex", value);
    object().setActive(false);
    completeLevel(GM, *this);
}

}  // namespace fd::game
