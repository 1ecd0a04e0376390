#include "characters/RPGCamera.h"

#include <algorithm>

#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"

namespace fd::game {

namespace {
// Drag input is scaled by a fixed step, not the frame time.
constexpr float kDragStep = 0.02f;
constexpr float kWallMargin = 0.1f;
}  // namespace

void RPGCamera::describe(Describe<RPGCamera>& d) {
    d.field("target", &RPGCamera::target)
        .field("targetHeight", &RPGCamera::targetHeight)
        .field("targetSide", &RPGCamera::targetSide)
        .field("distance", &RPGCamera::distance)
        .field("maxDistance", &RPGCamera::maxDistance)
        .field("minDistance", &RPGCamera::minDistance)
        .field("xSpeed", &RPGCamera::xSpeed)
        .field("ySpeed", &RPGCamera::ySpeed)
        .field("yMinLimit", &RPGCamera::yMinLimit)
        .field("yMaxLimit", &RPGCamera::yMaxLimit)
        .field("zoomRate", &RPGCamera::zoomRate)
        .field("rotationDampening", &RPGCamera::rotationDampening)
        .field("LevelRotation", &RPGCamera::LevelRotation);
}

void RPGCamera::onLoad() {
    gameManager(GM, *this);
    if (auto* body = getComponent<Rigidbody>()) body->setFreezeRotation(true);
}

void RPGCamera::update() {
    // The game manager reads the level when it starts, which may come after this camera is
    // loaded; by the first frame's updates every start has run.
    if (!headingTaken_) takeLevelHeading();
    followInput();
}

void RPGCamera::lateUpdate() {
    Object* followed = target.get();
    if (!followed) return;
    object().setRotation(fromEuler(vec3(y, x, 0.0f)));
    turnTargetWhenMoving(*followed);
    placeBehind(*followed);
    pullInFromWalls(*followed);
}

void RPGCamera::takeLevelHeading() {
    headingTaken_ = true;
    y = 0.0f;
    GameManager* gm = required(GM, "GM", *this);
    if (!gm) return;
    if (const float* heading = at(LevelRotation, gm->Level, "LevelRotation", *this)) x = *heading;
}

void RPGCamera::followInput() {
    auto& input = world().service<Input>();
    x += input.getAxis("Mouse X") * xSpeed * kDragStep;
    y -= input.getAxis("Mouse Y") * ySpeed * kDragStep;
    if (y < -360.0f) y += 360.0f;
    if (y > 360.0f) y -= 360.0f;
    y = std::clamp(y, yMinLimit, yMaxLimit);
}

// The father always walks the way the camera looks.
void RPGCamera::turnTargetWhenMoving(Object& followed) {
    auto& input = world().service<Input>();
    if (input.getAxis("Horizontal") != 0.0f || input.getAxis("Vertical") != 0.0f)
        followed.setRotation(fromEuler(vec3(0.0f, x, 0.0f)));
}

void RPGCamera::placeBehind(Object& followed) {
    vec3 back = object().rotation() * vec3(targetSide, 0.0f, 1.0f) * distance;
    object().setPosition(followed.position() - (back + vec3(0.0f, -targetHeight, 0.0f)));
}

// Only bodies tagged "Wall" pull the camera in; anything else may stand in the view.
void RPGCamera::pullInFromWalls(Object& followed) {
    auto* physics = world().findService<Physics>();
    if (!physics) return;
    vec3 from = followed.position() - vec3(targetSide, -targetHeight, 0.0f);
    hit = physics->lineTest(from, object().position(), &followed);
    if (hit && hit->tag() == "Wall") object().setPosition(hit->point + hit->normal * kWallMargin);
}

}  // namespace fd::game
