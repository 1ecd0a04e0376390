/*
 * Registers the animation components under the type names scene files use, so changing a string
 * here breaks scenes that name it.
 */
#include "platform/anim/register.h"

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/state_pose.h"

namespace fd {

void registerAnimComponents(ComponentRegistry& registry) {
    registry.add<Animator>("Animator");
    registry.add<ClipPlayer>("ClipPlayer");
    registry.add<StatePose>("StatePose");
}

}  // namespace fd
