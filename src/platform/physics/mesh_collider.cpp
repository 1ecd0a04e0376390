/*
 * Supplies shared triangle mesh data as a collision shape.
 */
#include "platform/physics/mesh_collider.h"

namespace fd {

void MeshCollider::describe(Describe<MeshCollider>& d) {
    describeCommon(d);
    d.field("mesh", &MeshCollider::mesh_);
}

void MeshCollider::setMesh(std::shared_ptr<MeshData> mesh) {
    mesh_ = std::move(mesh);
    // The shape already built came from the old mesh and has to be made anew.
    shapeChanged();
}

ColliderGeometry MeshCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Mesh;
    g.center = center_;
    g.mesh = mesh_;
    return g;
}

}  // namespace fd
