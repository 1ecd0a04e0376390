#pragma once
#include "platform/scene/registry.h"

namespace fd {

// Minimap, MinimapMarker.
void registerMinimapComponents(ComponentRegistry& registry);

}  // namespace fd
