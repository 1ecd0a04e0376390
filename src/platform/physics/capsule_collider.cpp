/*
 * Holds a capsule's radius, height and direction, and turns them into collider geometry; each
 * setter stores its value, then calls shapeChanged.
 */
#include "platform/physics/capsule_collider.h"

#include <cmath>

namespace fd {

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    describeCommon(d);
    d.field("radius", &CapsuleCollider::radius_);
    d.field("height", &CapsuleCollider::height_);
    d.field("direction", &CapsuleCollider::direction_,
            {{"x", Axis::X}, {"y", Axis::Y}, {"z", Axis::Z}});
}

void CapsuleCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis axis) {
    direction_ = axis;
    shapeChanged();
}

ColliderGeometry CapsuleCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.center = center_;
    // The sign is dropped, so -0.5 acts as 0.5.
    g.radius = std::abs(radius_);
    g.height = std::abs(height_);
    // Relies on X, Y and Z being 0, 1 and 2, since the geometry's axis is used as a vector index.
    g.axis = static_cast<int>(direction_);
    return g;
}

}  // namespace fd
