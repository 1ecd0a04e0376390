/*
 * A cover is tried on and confirmed in separate steps. ImplementSofaMaterial() restarts the
 * preview, dresses the sofas and stores the choice; it can be called repeatedly, each stored
 * choice replacing the one before. SofaSelected() stores nothing itself: it starts the success
 * routine, switches the listed objects and closes this one.
 */
#include "activities/OnlineShopping.h"

#include "activities/SofaCovers.h"
#include "activities/activity_step.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"

namespace fd::game {

void OnlineShopping::describe(Describe<OnlineShopping>& d) {
    d.field("EndEnableObjects", &OnlineShopping::EndEnableObjects)
        .field("EndDisableObject", &OnlineShopping::EndDisableObject)
        .field("SofaObj", &OnlineShopping::SofaObj)
        .required()
        .field("Sofas", &OnlineShopping::Sofas)
        .required()
        .minCount(1)
        .op("ImplementSofaMaterial", &OnlineShopping::ImplementSofaMaterial)
        .op("SofaSelected", &OnlineShopping::SofaSelected)
        .op("Enable", &OnlineShopping::Enable)
        .op("Disable", &OnlineShopping::Disable);
}

void OnlineShopping::start() {
    gameManager(GM, *this);
}

void OnlineShopping::ImplementSofaMaterial(std::shared_ptr<Material> mat) {
    if (!mat) {
        configError(*this, "a cover button gives no material");
        return;
    }
    refreshPreview();
    // The sofas are dressed before the choice is stored, so a cover that cannot be stored still
    // shows in this level.
    coverSofas(mat);
    storeChoice(*mat);
}

// Switching the preview off and on again restarts what it shows.
void OnlineShopping::refreshPreview() {
    if (Object* preview = required(SofaObj, "SofaObj", *this)) {
        preview->setActive(false);
        preview->setActive(true);
    }
}

void OnlineShopping::coverSofas(const std::shared_ptr<Material>& mat) {
    for (const Ref<MeshRenderer>& entry : Sofas) {
        MeshRenderer* sofa = required(entry, "Sofas entry", *this);
        // An empty entry is passed over so that the remaining sofas still get the cover.
        if (!sofa) continue;
        sofa->object().setActive(true);
        sofa->setMaterial(mat);
    }
}

// The choice is kept as the cover's number among the house's covers, so the sofas wear it in
// every later level.
void OnlineShopping::storeChoice(const Material& mat) {
    auto* covers = world().findByType<SofaCovers>();
    // A missing SofaCovers gives -1 and so shares the failure path below. 0 is a valid cover
    // number, so only negative values are refused, and then the previously stored choice stays.
    int number = covers ? covers->coverNumber(mat) : -1;
    if (number < 0) {
        configError(
            *this, "cover '" + mat.name + "' is not one of the house's SofaCovers: it is not kept");
        return;
    }
    world().service<Prefs>().setInt(SofaCovers::kKey, number);
}

void OnlineShopping::SofaSelected() {
    // The routine is started on the manager, so it does not hang on this object, which is switched
    // off below. Without a manager the rest still runs.
    if (GameManager* gm = gameManager(GM, *this)) gm->startRoutine(gm->LevelSuccessful());
    Enable();
    // Runs after Enable(), so an object named in both lists ends up switched off.
    Disable();
    object().setActive(false);
}

void OnlineShopping::Enable() {
    applyEnables(EndEnableObjects);
}

void OnlineShopping::Disable() {
    applyDisables(EndDisableObject);
}

}  // namespace fd::game
