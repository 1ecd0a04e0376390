#pragma once
// Reaching the animator of a configured object, as doors, shutters and conversations do.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace fd {
class Animator;
}

namespace fd::game {

// The animator on `object`, or nullptr when `object` is nullptr or (logged as a configuration
// error of `owner`) has none.
Animator* animatorOf(Object* object, const Component& owner);

}  // namespace fd::game
