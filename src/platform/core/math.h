#pragma once
// Space conventions: y is up, an object looks along +z, +x is its right; angles in degrees
// where the scene files and game code use them. A positive turn about y swings +z toward +x.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fd {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// Rotation from angles in degrees, applied about z, then x, then y.
quat fromEuler(vec3 degrees);
// The angles fromEuler would take, each in [0, 360).
vec3 toEuler(quat rotation);
quat angleAxis(float degrees, vec3 axis);
// Rotation that looks along `forward` with `up` roughly up.
quat lookRotation(vec3 forward, vec3 up = vec3(0, 1, 0));
// Angle in degrees between two directions, 0..180.
float angleBetween(vec3 a, vec3 b);
// Signed angle in degrees from a to b about `axis`.
float signedAngle(vec3 a, vec3 b, vec3 axis);
// Turns `from` toward `to` by at most maxDegrees.
quat rotateTowards(quat from, quat to, float maxDegrees);
vec3 moveTowards(vec3 from, vec3 to, float maxDistance);
float moveTowards(float from, float to, float maxDelta);
float lerpAngle(float a, float b, float t);
// Wraps an angle into (-180, 180].
float wrapAngle(float degrees);
float clamp01(float v);
// The vector on the ground plane: its height dropped.
vec3 flat(vec3 v);

}  // namespace fd
