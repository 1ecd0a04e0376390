#pragma once
#include "platform/scene/registry.h"

namespace fd {

// Adds Animator and ClipPlayer to the scene files' component types.
void registerAnimComponents(ComponentRegistry& registry);

}  // namespace fd
