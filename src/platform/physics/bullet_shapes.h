#pragma once
// Between our colliders and Bullet: vector conversions, the shape a collider's geometry makes
// at a given scale, and the triangles of that geometry for the navigation mesh.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider.h"

namespace fd::bullet {

inline btVector3 toBt(vec3 v) {
    return {v.x, v.y, v.z};
}
inline vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline quat toGlm(const btQuaternion& q) {
    return quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform pose(vec3 position, quat rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

// The per-axis scale an object's world matrix carries.
vec3 lossyScale(const glm::mat4& world);

// A shape and what it needs to stay alive (the triangles of a mesh).
struct Shape {
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
};
// The geometry's shape at `scale`, without its centre offset. Empty for a mesh with no
// triangles.
Shape makeShape(const ColliderGeometry& geometry, vec3 scale);

// Appends the geometry's triangles in world space (spheres and capsules as their boxes), wound
// so that (b - a) × (c - a) points out of the solid.
void appendTriangles(const ColliderGeometry& geometry, const glm::mat4& world,
                     std::vector<vec3>& vertices, std::vector<int>& triangles);

}  // namespace fd::bullet
