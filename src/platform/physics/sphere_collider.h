#pragma once
// A sphere collision volume. Under a non-uniform scale it takes the largest axis.
#include "platform/physics/collider.h"

namespace fd {

class SphereCollider : public Collider {
  public:
    static void describe(Describe<SphereCollider>& d);

    float radius() const { return radius_; }
    void setRadius(float radius);
    ColliderGeometry geometry() const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace fd
