#pragma once
// Where a goal shows on screen: a beacon standing on its place while the camera sees it, else an
// arrow at the screen's edge pointing the way to it. Drawn over the 3D view, so walls never hide
// it; only while the minimap is unfolded (folded, a conversation, cut scene or panel holds the
// screen) and the game is not paused.
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace fd {

struct BeaconPlacement {
    bool onScreen = false;
    vec2 ground{0.0f};     // the foot of the beacon (on screen only)
    vec2 top{0.0f};        // its head, `height` above the ground
    vec2 edge{0.0f};       // where the edge arrow sits (off screen only)
    vec2 direction{0.0f};  // the way the arrow points, unit length, y down
};

// `viewProjection` of the camera drawn into `viewport` (screen pixels, y down); the arrow runs
// round the edge of `arrowArea`, a rectangle inside the viewport clear of the controls.
BeaconPlacement placeBeacon(const glm::mat4& viewProjection, const Rect& viewport, vec3 place,
                            float height, const Rect& arrowArea);

// `at` moved straight up or down, the shorter way that stays inside `bounds`, until a disc of
// `radius` about it is clear of every rectangle of `keepOff`: a beacon's head or arrow never
// hides under a button.
vec2 clearOf(vec2 at, float radius, const std::vector<Rect>& keepOff, const Rect& bounds);

}  // namespace fd
