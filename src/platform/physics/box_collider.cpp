/*
 * Exposes a box's size as a described field and turns it, with the inherited centre, into collider
 * geometry.
 */
#include "platform/physics/box_collider.h"

namespace fd {

void BoxCollider::describe(Describe<BoxCollider>& d) {
    describeCommon(d);
    d.field("size", &BoxCollider::size_);
}

void BoxCollider::setSize(vec3 size) {
    size_ = size;
    shapeChanged();
}

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.center = center_;
    // Negative sizes count by magnitude: (2, -4, 1) gives (1, 2, 0.5).
    g.halfExtents = glm::abs(size_) * 0.5f;
    return g;
}

}  // namespace fd
