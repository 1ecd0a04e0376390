#pragma once
// What stops a camera that looks at someone: only bodies tagged "Wall" (walls, furniture counted
// as wall, trees); the people and props in between are looked past.
#include <optional>

#include "platform/core/math.h"
#include "platform/physics/physics.h"

namespace fd {
class World;
}

namespace fd::game {

// The first wall on the line from `from` to `to`, looking past `passed` (the watched body) and
// past a few people or props on the way.
std::optional<LineHit> firstWall(World& world, vec3 from, vec3 to, const Object* passed);

// How far in front of a wall a camera stops.
constexpr float kCameraWallMargin = 0.1f;

}  // namespace fd::game
