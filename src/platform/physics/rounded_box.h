#pragma once
// Exact sweeps against a rounded box (a box grown by a radius, with round edges and corners),
// the shape an upright capsule makes with a box turned about the vertical only: the capsule's
// centre meets it where the capsule meets the box. Far cheaper than a general convex cast.
#include <optional>

#include "platform/core/math.h"

namespace fd {

struct RoundedBoxHit {
    float fraction;  // of the motion, in [0, 1]
    vec3 normal;     // out of the box at the point met
    vec3 point;      // on the core box (the box before it grew)
};

// The first point of `from + t * motion` (t in [0, 1]) on the box of `halfExtents` round the
// origin grown by `radius`; a start inside it is met at once.
std::optional<RoundedBoxHit> sweepRoundedBox(vec3 from, vec3 motion, vec3 halfExtents,
                                             float radius);

}  // namespace fd
