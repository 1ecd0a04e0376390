/*
 * Each colour button calls ChangeMaterial with an index into mat, and the confirming one calls
 * Slected, which completes the level through the game manager and then switches this object off.
 */
#include "characters/CarColors.h"

#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/lists.h"
#include "common/step.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"

namespace fd::game {

void CarColors::describe(Describe<CarColors>& d) {
    d.field("mat", &CarColors::mat).field("LamboModel", &CarColors::LamboModel);
    d.op("ChangeMaterial", &CarColors::ChangeMaterial).op("Slected", &CarColors::Slected);
}

void CarColors::start() {
    gameManager(GM, *this);
}

void CarColors::ChangeMaterial(int value) {
    const auto* paint = at(mat, value, "mat", *this);
    // An index that yields no paint changes nothing and leaves the stored colour as it was.
    if (!paint) return;
    if (Object* model = required(LamboModel, "LamboModel", *this)) {
        if (auto* renderer = model->getComponent<MeshRenderer>())
            renderer->setMaterial(*paint);
        else
            configError(*this, "LamboModel has no renderer");
    }
    // Stored even when the model or its renderer is missing, since those only affect the display.
    world().service<Prefs>().setInt("color", value);
}

void CarColors::Slected() {
    completeLevel(GM, *this);
    object().setActive(false);
}

}  // namespace fd::game
