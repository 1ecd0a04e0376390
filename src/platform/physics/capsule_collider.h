#pragma once
// A capsule collision volume: `height` from end to end along `direction`, `radius` around it.
#include "platform/physics/collider.h"

namespace fd {

class CapsuleCollider : public Collider {
  public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    static void describe(Describe<CapsuleCollider>& d);

    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    Axis direction() const { return direction_; }
    void setDirection(Axis axis);
    ColliderGeometry geometry() const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

}  // namespace fd
