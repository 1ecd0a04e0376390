#pragma once
// A box collision volume, `size` across in the object's local frame.
#include "platform/physics/collider.h"

namespace fd {

class BoxCollider : public Collider {
  public:
    static void describe(Describe<BoxCollider>& d);

    vec3 size() const { return size_; }
    void setSize(vec3 size);
    ColliderGeometry geometry() const override;

  private:
    vec3 size_{1.0f};
};

}  // namespace fd
