/*
 * Copies this object's rotation and position onto `Obj` in the late update; `start` checks the
 * reference once, and frames without it do nothing.
 */
#include "characters/KeepMyPosition.h"

#include "common/config.h"
#include "common/lists.h"

namespace fd::game {

void KeepMyPosition::describe(Describe<KeepMyPosition>& d) {
    d.field("Obj", &KeepMyPosition::Obj);
}

void KeepMyPosition::start() {
    required(Obj, "Obj", *this);
}

void KeepMyPosition::lateUpdate() {
    Object* pinned = Obj.get();
    if (!pinned) return;
    pinned->setRotation(object().rotation());
    pinned->setPosition(object().position());
}

}  // namespace fd::game
