#pragma once
// What the school-run stops share: the car is held at a stop by a high drag and let go again
// with the drag it drives with.
#include "common/car_drag.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace fd::game {

// The drag that brings the car to a halt within a second.
inline constexpr float kStopDrag = 5.0f;

// Holds `car` at the stop (`held`) or lets it roll on.
void holdAtStop(Object& car, bool held, const Component& stop);

}  // namespace fd::game
