/*
 * Looks the animator up afresh on each call; a missing one is reported with the object's path.
 */
#include "common/animators.h"

#include "common/config.h"
#include "platform/anim/animator.h"

namespace fd::game {

Animator* animatorOf(Object* object, const Component& owner) {
    if (!object) return nullptr;
    auto* animator = object->getComponent<Animator>();
    if (!animator) configError(owner, "'" + object->path() + "' has no animator");
    return animator;
}

}  // namespace fd::game
