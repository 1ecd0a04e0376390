#include "level/Success.h"

#include "characters/camera_walls.h"
#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/levels.h"
#include "level/GameManager.h"
#include "platform/core/world.h"

namespace fd::game {

void Success::describe(Describe<Success>& d) {
    d.field("target", &Success::target).required().minCount(kLevelCount);
    d.field("CarTarget", &Success::CarTarget);
}

void Success::start() {
    GameManager* gm = gameManager(GM, *this);
    if (!gm) return;
    Target = objectAt(target, gm->Level, "target", *this);
    Object* framed = Target.get();
    if (!framed) return;
    bool byCar = CarTarget && framed == CarTarget.get();
    orbit_ = framed->position() + (byCar ? kCarOffset : kTargetOffset);
    object().setPosition(orbit_);
}

void Success::update() {
    Object* framed = Target.get();
    if (!framed) return;
    vec3 centre = framed->position();
    quat turn = angleAxis(kOrbitDegreesPerSecond * world().time().delta(), vec3(0, 1, 0));
    orbit_ = centre + turn * (orbit_ - centre);
    placeClearOfWalls(*framed);
    object().lookAt(centre);
}

void Success::placeClearOfWalls(Object& framed) {
    vec3 from = framed.position() + vec3(0.0f, kTargetOffset.y, 0.0f);
    std::optional<LineHit> wall = firstWall(world(), from, orbit_, &framed);
    object().setPosition(wall ? wall->point + wall->normal * kCameraWallMargin : orbit_);
}

}  // namespace fd::game
