/*
 * Steers the camera on each update from one stored point, orbit_, which start places beside the
 * target chosen for the level. update turns that point about the target, moves the camera there or
 * in front of a wall, and then aims it off-centre. While Target is empty, update does nothing.
 */
#include "level/Success.h"

#include <cmath>

#include "characters/camera_walls.h"
#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/levels.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/ui.h"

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
    // The turn is about the vertical axis, so height and radius hold for a still target; at 20
    // degrees per second a circle takes 18 seconds. Working from orbit_ and not from the camera's
    // position keeps a wall from shrinking the circle.
    orbit_ = centre + turn * (orbit_ - centre);
    placeClearOfWalls(*framed);
    faceBesideThePanel(aimAt(*framed));
}

// Someone or something with a body stands on the ground with its origin at its feet; a view
// point is placed where the view should look.
vec3 Success::aimAt(Object& framed) const {
    bool standing = framed.getComponent<Collider>() || framed.getComponent<Rigidbody>();
    return framed.position() + vec3(0.0f, standing ? kMiddleHeight : 0.0f, 0.0f);
}

void Success::placeClearOfWalls(Object& framed) {
    vec3 from = framed.position() + vec3(0.0f, kTargetOffset.y, 0.0f);
    std::optional<LineHit> wall = firstWall(world(), from, orbit_, &framed);
    object().setPosition(wall ? wall->point + wall->normal * kCameraWallMargin : orbit_);
}

// Faces the aim, then turns until the aim stands at kTargetAcross in the picture.
void Success::faceBesideThePanel(vec3 aim) {
    object().lookAt(aim);
    auto* lens = object().getComponent<Camera>();
    auto* ui = world().findService<Ui>();
    // Without a camera or Ui the aim simply stays in the centre of the picture.
    if (!lens || !ui) return;
    vec2 screen = ui->screenSize();
    // Half the picture's width at distance 1. A field of view of 60 degrees on a 1920 x 1080
    // screen gives about 1.03, so the turn is about -36.5 degrees.
    float halfWidth = std::tan(lens->fieldOfView * 0.5f * kDegToRad) * screen.x / screen.y;
    float turn = std::atan(-kTargetAcross * halfWidth) / kDegToRad;
    object().setRotation(angleAxis(turn, vec3(0, 1, 0)) * object().rotation());
}

}  // namespace fd::game
