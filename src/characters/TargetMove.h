#pragma once
// Moves this object every frame at fixed speeds along its own axes (units per second).
#include "platform/core/component.h"
#include "platform/scene/describe.h"

namespace fd::game {

class TargetMove : public Component {
  public:
    float forwardSpeed = 0.0f;
    float backSpeed = 0.0f;
    float rightSpeed = 0.0f;
    float leftSpeed = 0.0f;
    float upSpeed = 0.0f;
    float downSpeed = 0.0f;

    static void describe(Describe<TargetMove>& d);
    void update() override;

  private:
    void moveAlong(vec3 axis, float speed);
};

}  // namespace fd::game
