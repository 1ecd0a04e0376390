/*
 * Reacts to a tagged body entering the volume by hiding it, then runs the two list switches that
 * it also registers by name.
 */
#include "level/HideMe.h"

#include "common/lists.h"
#include "platform/physics/collider.h"

namespace fd::game {

void HideMe::describe(Describe<HideMe>& d) {
    d.field("EnableObjects", &HideMe::EnableObjects).field("DisableObject", &HideMe::DisableObject);
    d.op("Enable", &HideMe::Enable).op("Disable", &HideMe::Disable);
}

void HideMe::onTriggerEnter(Collider& other) {
    Object& body = other.bodyObject();
    if (!body.compareTag("OtherPlayers")) return;
    body.setActive(false);
    // Enabling runs first, so an object in both lists ends up inactive.
    Enable();
    Disable();
}

void HideMe::Enable() {
    applyEnables(EnableObjects);
}

void HideMe::Disable() {
    applyDisables(DisableObject);
}

}  // namespace fd::game
