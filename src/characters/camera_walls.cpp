/*
 * Repeats a line test, restarting from each hit that is not a wall, until it meets a wall, finds
 * nothing or runs out of tries.
 */
#include "characters/camera_walls.h"

#include "platform/core/world.h"

namespace fd::game {

namespace {
// Four bodies can be passed in five tests; if the fifth also hits something other than a wall, the
// result is empty.
constexpr int kMostPassedThrough = 4;
}

std::optional<LineHit> firstWall(World& world, vec3 from, vec3 to, const Object* passed) {
    auto* physics = world.findService<Physics>();
    if (!physics) return std::nullopt;
    for (int i = 0; i <= kMostPassedThrough; ++i) {
        std::optional<LineHit> found = physics->lineTest(from, to, passed, LineOf::Sight);
        if (!found || found->tag() == "Wall") return found;
        passed = &found->object();
        from = found->point;
    }
    return std::nullopt;
}

}  // namespace fd::game
