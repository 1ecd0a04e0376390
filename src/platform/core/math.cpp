/*
 * Converts between degree-based Euler angles and quaternions, and steps or blends values toward a
 * target without passing it. Near-zero lengths get a fixed answer in lookRotation, angleBetween
 * and the vector moveTowards, since dividing by them would give no usable direction.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace fd {

quat angleAxis(float degrees, vec3 axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

quat fromEuler(vec3 d) {
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

static float positiveDegrees(float radians) {
    float d = std::fmod(radians * kRadToDeg, 360.0f);
    if (d < 0) d += 360.0f;
    // An angle a hair below zero, such as -0.0001, has just become 359.9999, so it is read as 0.
    if (d >= 359.9995f) d = 0.0f;
    return d;
}

vec3 toEuler(quat q) {
    // Inverse of fromEuler (yaw * pitch * roll): read the angles off the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Near straight up or down, yaw and roll turn about the same axis, so roll is fixed at 0 and
    // yaw carries the whole turn.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {positiveDegrees(pitch), positiveDegrees(yaw), positiveDegrees(roll)};
}

quat lookRotation(vec3 forward, vec3 up) {
    if (glm::length(forward) < 1e-6f) return quat(1, 0, 0, 0);
    vec3 f = glm::normalize(forward);
    vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so world z replaces up, and +x
    // serves when forward lies along z too.
    if (glm::length(r) < 1e-6f) r = glm::cross(vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = vec3(1, 0, 0);
    r = glm::normalize(r);
    vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float angleBetween(vec3 a, vec3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRadToDeg;
}

float signedAngle(vec3 a, vec3 b, vec3 axis) {
    float angle = angleBetween(a, b);
    return glm::dot(axis, glm::cross(a, b)) < 0 ? -angle : angle;
}

quat rotateTowards(quat from, quat to, float maxDegrees) {
    float d = glm::dot(from, to);
    // q and -q are the same rotation, so abs picks the shorter angle; 90 degrees apart with a
    // limit of 30 slerps a third of the way.
    float angle = 2.0f * std::acos(std::min(1.0f, std::abs(d))) * kRadToDeg;
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

vec3 moveTowards(vec3 from, vec3 to, float maxDistance) {
    vec3 d = to - from;
    float len = glm::length(d);
    if (len <= maxDistance || len < 1e-9f) return to;
    return from + d / len * maxDistance;
}

float moveTowards(float from, float to, float maxDelta) {
    if (std::abs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

float wrapAngle(float degrees) {
    float a = std::fmod(degrees + 180.0f, 360.0f);
    // 190 gives 10 here and ends as -170; -180 gives 0, is lifted to 360 and ends as 180.
    if (a <= 0) a += 360.0f;
    return a - 180.0f;
}

float lerpAngle(float a, float b, float t) {
    // From 350 to 10 at t 0.5 the wrapped difference is 20, so the result is 360, not wrapped
    // again.
    return a + wrapAngle(b - a) * clamp01(t);
}

vec3 flat(vec3 v) {
    return {v.x, 0.0f, v.z};
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace fd
