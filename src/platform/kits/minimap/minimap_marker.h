#pragma once
// A place marked on the minimap while the marker is active and enabled.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"

namespace fd {

class MinimapMarker : public Component {
  public:
    Color color{1.0f, 0.82f, 0.1f, 1.0f};
    float size = 10.0f;  // pixels of the reference resolution

    static void describe(Describe<MinimapMarker>& d);
};

}  // namespace fd
