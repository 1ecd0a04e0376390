#pragma once
#include "platform/scene/registry.h"

namespace fd {

// NavAgent.
void registerNavComponents(ComponentRegistry& registry);

}  // namespace fd
