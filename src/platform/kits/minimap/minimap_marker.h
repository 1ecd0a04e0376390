#pragma once
// A place marked on the minimap while the marker is active and enabled. A marker is a goal: the
// view shows a beacon over it too, unless `beacon` is off (a place that is only on the map).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"

namespace fd {

class MinimapMarker;

// The live markers, kept by whoever draws minimaps as a world service; headless there is none.
struct MinimapMarkers {
    std::vector<MinimapMarker*> live;
};

class MinimapMarker : public Component {
  public:
    Color color{1.0f, 0.82f, 0.1f, 1.0f};
    float size = 10.0f;  // pixels of the reference resolution
    bool beacon = true;

    static void describe(Describe<MinimapMarker>& d);
    void onEnable() override;
    void onDisable() override;
};

}  // namespace fd
