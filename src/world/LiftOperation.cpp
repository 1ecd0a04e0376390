/*
 * Exposes the component's three settings to scene data under their own member names.
 */
#include "world/LiftOperation.h"

namespace fd::game {

void LiftOperation::describe(Describe<LiftOperation>& d) {
    d.field("Obj", &LiftOperation::Obj)
        .field("Anim_Name", &LiftOperation::Anim_Name)
        .field("True_False", &LiftOperation::True_False);
}

}  // namespace fd::game
