#pragma once
// What the school-run stops share: the car is held at a stop by a high drag and let go again
// with the drag it drives with.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace fd::game {

// The drag that brings the car to a halt within a second, and the one it rolls with.
inline constexpr float kStopDrag = 5.0f;
inline constexpr float kRollingDrag = 0.05f;

// Holds `car` at the stop (`held`) or lets it roll on. A car without a rigid body is a
// configuration error of `stop`.
void holdAtStop(Object& car, bool held, const Component& stop);

}  // namespace fd::game
