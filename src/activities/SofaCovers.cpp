/*
 * Puts the stored cover back on the sofas at scene start, and finds the number under which a cover
 * is stored. Both use the position in Covers, so reordering that list changes what an already
 * stored number means.
 */
#include "activities/SofaCovers.h"

#include "common/config.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"

namespace fd::game {

void SofaCovers::describe(Describe<SofaCovers>& d) {
    d.field("Covers", &SofaCovers::Covers)
        .required()
        .minCount(1)
        .field("Sofas", &SofaCovers::Sofas)
        .required()
        .minCount(1);
}

// Before any choice the sofas keep the cover the scene gives them.
void SofaCovers::start() {
    Prefs& prefs = world().service<Prefs>();
    if (!prefs.hasKey(kKey)) return;
    const auto* cover = at(Covers, prefs.getInt(kKey), "Covers", *this);
    if (!cover) return;
    for (const Ref<MeshRenderer>& entry : Sofas)
        if (MeshRenderer* sofa = required(entry, "Sofas entry", *this)) sofa->setMaterial(*cover);
}

int SofaCovers::coverNumber(const Material& mat) const {
    // Empty entries are skipped but still counted, and the first match wins.
    for (size_t n = 0; n < Covers.size(); ++n)
        if (Covers[n] && Covers[n]->name == mat.name) return static_cast<int>(n);
    return -1;
}

}  // namespace fd::game
