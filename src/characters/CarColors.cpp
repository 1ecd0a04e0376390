#include "characters/CarColors.h"

#include "level/GameManager.h"
#include "level/helpers.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"

namespace fd::game {

void CarColors::describe(Describe<CarColors>& d) {
    d.field("mat", &CarColors::mat).field("LamboModel", &CarColors::LamboModel);
    d.op("ChangeMaterial", &CarColors::ChangeMaterial).op("Slected", &CarColors::Slected);
}

void CarColors::start() {
    GM = findByType<GameManager>();
}

void CarColors::ChangeMaterial(int value) {
    const auto* paint = at(mat, value, "mat", *this);
    if (!paint) return;
    if (Object* model = required(LamboModel, "LamboModel", *this)) {
        if (auto* renderer = model->getComponent<MeshRenderer>())
            renderer->setMaterial(*paint);
        else
            configError(*this, "LamboModel has no renderer");
    }
    world().service<Prefs>().setInt("color", value);
}

void CarColors::Slected() {
    GM->LevelComplete();
    object().setActive(false);
}

}  // namespace fd::game
