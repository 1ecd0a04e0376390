#pragma once
// A rectangle on the screen, in pixels: origin at the top-left corner, x to the right, y down
// (the same space as pointer positions, so nothing is flipped between input and layout).
#include "platform/core/math.h"

namespace fd {

struct Rect {
    vec2 min{0.0f};  // top-left corner
    vec2 max{0.0f};  // bottom-right corner

    vec2 size() const { return max - min; }
    vec2 center() const { return (min + max) * 0.5f; }
    bool contains(vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    // The point at fractions (0..1, 0..1) across the rectangle from its top-left corner.
    vec2 at(vec2 fraction) const { return min + size() * fraction; }
};

}  // namespace fd
