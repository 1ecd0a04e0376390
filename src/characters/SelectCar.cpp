#include "characters/SelectCar.h"

#include "level/GameManager.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"

namespace fd::game {

void SelectCar::describe(Describe<SelectCar>& d) {
    d.op("CatTexture", &SelectCar::CatTexture);
}

void SelectCar::start() {
    GM = findByType<GameManager>();
}

void SelectCar::CatTexture(int value) {
    world().service<Prefs>().setInt("CatTex", value);
    object().setActive(false);
    GM->LevelComplete();
}

}  // namespace fd::game
