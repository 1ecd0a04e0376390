/*
 * Turns the stored radius and centre into the Sphere geometry that a Collider hands out.
 */
#include "platform/physics/sphere_collider.h"

#include <cmath>

namespace fd {

void SphereCollider::describe(Describe<SphereCollider>& d) {
    describeCommon(d);
    d.field("radius", &SphereCollider::radius_);
}

void SphereCollider::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    g.center = center_;
    // A negative radius gives the same sphere; radius() still returns the sign.
    g.radius = std::abs(radius_);
    return g;
}

}  // namespace fd
