/*
 * Describes only the fields shared by room doors, adding none.
 */
#include "world/InsideDoor.h"

#include "platform/anim/animator.h"

namespace fd::game {

void InsideDoor::describe(Describe<InsideDoor>& d) {
    describeCommon(d);
}

}  // namespace fd::game
