/*
 * Keeps the world's list of live markers matched to the markers now enabled; where no
 * MinimapMarkers service exists, both hooks do nothing.
 */
#include "platform/kits/minimap/minimap_marker.h"

#include <algorithm>

#include "platform/core/world.h"

namespace fd {

void MinimapMarker::describe(Describe<MinimapMarker>& d) {
    d.field("color", &MinimapMarker::color);
    d.field("size", &MinimapMarker::size);
    d.field("beacon", &MinimapMarker::beacon);
}

// The search keeps a marker already listed from being added twice.
void MinimapMarker::onEnable() {
    if (auto* markers = world().findService<MinimapMarkers>())
        if (std::find(markers->live.begin(), markers->live.end(), this) == markers->live.end())
            markers->live.push_back(this);
}

void MinimapMarker::onDisable() {
    if (auto* markers = world().findService<MinimapMarkers>()) std::erase(markers->live, this);
}

}  // namespace fd
