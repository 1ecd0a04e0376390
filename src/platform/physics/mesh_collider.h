#pragma once
// Static triangle geometry as a collision volume (floors, streets, buildings). It does not
// move with a rigid body: one under a body is logged and left out of it.
#include <memory>

#include "platform/physics/collider.h"

namespace fd {

class MeshCollider : public Collider {
  public:
    static void describe(Describe<MeshCollider>& d);

    const std::shared_ptr<MeshData>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<MeshData> mesh);
    ColliderGeometry geometry() const override;

  private:
    std::shared_ptr<MeshData> mesh_;
};

}  // namespace fd
