#include "platform/kits/minimap/minimap_marker.h"

namespace fd {

void MinimapMarker::describe(Describe<MinimapMarker>& d) {
    d.field("color", &MinimapMarker::color);
    d.field("size", &MinimapMarker::size);
}

}  // namespace fd
