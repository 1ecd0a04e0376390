#include "characters/RPGCamera.h"

#include <algorithm>

#include "characters/camera_walls.h"
#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/levels.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace fd::game {

namespace {
// Drag input is scaled by a fixed step, not the frame time.
constexpr float kDragStep = 0.02f;
// When a wall leaves less room than minDistance behind him, the camera looks down on him from
// higher up, in steps of this many degrees of pitch.
constexpr float kRiseStep = 10.0f;
// How fast the view settles back once the wall is passed, per second.
constexpr float kSettleRate = 3.0f;
// Closer to his body than this, the camera would show the inside of him: he is not drawn.
constexpr float kHideWithin = 0.6f;
constexpr float kBodyHeight = 1.8f;

// How far the point lies from the upright axis of a body standing at `feet`.
float distanceToBody(vec3 point, vec3 feet) {
    float height = std::clamp(point.y - feet.y, 0.0f, kBodyHeight);
    return glm::length(point - (feet + vec3(0.0f, height, 0.0f)));
}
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
        .field("LevelRotation", &RPGCamera::LevelRotation)
        .minCount(kLevelCount);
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
    turnTargetWhenMoving(*followed);
    placeClearOfWalls(*followed);
    hideWhenTooClose(*followed);
}

void RPGCamera::onDisable() {
    showTarget();
}

void RPGCamera::takeLevelHeading() {
    headingTaken_ = true;
    y = 0.0f;
    GameManager* gm = required(GM, "GM", *this);
    // Past the last level there is nothing to face: the scene is on its way to the level
    // selection.
    if (!gm || gm->Level < 0 || gm->Level >= kLevelCount) return;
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

// Behind him at the pitch the player chose. Where a wall behind him leaves too little room,
// the camera rises at once and looks down over his shoulder rather than press into his back;
// once the wall is behind it, it eases back down.
void RPGCamera::placeClearOfWalls(Object& followed) {
    float wanted = neededRise(followed);
    float ease = std::min(1.0f, kSettleRate * world().time().delta());
    rise_ = wanted >= rise_ ? wanted : rise_ + (wanted - rise_) * ease;
    placeAt(followed, std::min(y + rise_, yMaxLimit));
}

// The least rise, in steps, that gives the camera minDistance of room behind him; with no
// such rise, the one with the most room.
float RPGCamera::neededRise(Object& followed) {
    float best = 0.0f;
    float bestRoom = -1.0f;
    for (float rise = 0.0f; y + rise <= yMaxLimit + 1e-3f; rise += kRiseStep) {
        float room = placeAt(followed, y + rise);
        if (room >= minDistance) return rise;
        if (room > bestRoom) {
            bestRoom = room;
            best = rise;
        }
    }
    return best;
}

// Puts the camera behind the target at `pitch` and pulls it in before the first wall; returns
// how far from the wall test's start it ended.
float RPGCamera::placeAt(Object& followed, float pitch) {
    object().setRotation(fromEuler(vec3(pitch, x, 0.0f)));
    vec3 back = object().rotation() * vec3(targetSide, 0.0f, 1.0f) * distance;
    object().setPosition(followed.position() - (back + vec3(0.0f, -targetHeight, 0.0f)));
    vec3 from = followed.position() - vec3(targetSide, -targetHeight, 0.0f);
    hit = firstWall(world(), from, object().position(), &followed);
    if (hit) object().setPosition(hit->point + hit->normal * kCameraWallMargin);
    return glm::length(object().position() - from);
}

// The last resort when even the rise leaves no room: he is not drawn while the camera is that
// close, so the view shows the room rather than the inside of his head.
void RPGCamera::hideWhenTooClose(Object& followed) {
    if (distanceToBody(object().position(), followed.position()) >= kHideWithin)
        return showTarget();
    if (!hidden_.empty()) return;
    for (MeshRenderer* part : followed.getComponentsInChildren<MeshRenderer>()) {
        if (!part->enabled()) continue;
        part->setEnabled(false);
        hidden_.push_back(part);
    }
}

void RPGCamera::showTarget() {
    for (Ref<MeshRenderer>& part : hidden_)
        if (MeshRenderer* shown = part.get()) shown->setEnabled(true);
    hidden_.clear();
}

}  // namespace fd::game
