/*
 * Adds the minimap widget and its marker to a component registry under their class names.
 */
#include "platform/kits/minimap/register.h"

#include "platform/kits/minimap/minimap.h"
#include "platform/kits/minimap/minimap_marker.h"

namespace fd {

void registerMinimapComponents(ComponentRegistry& registry) {
    registry.add<Minimap>("Minimap");
    registry.add<MinimapMarker>("MinimapMarker");
}

}  // namespace fd
