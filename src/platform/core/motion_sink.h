#pragma once
// Something that moves its object when asked (a character mover), so that animation root
// motion and scripts go through collisions instead of setting the transform.
#include "platform/core/math.h"

namespace fd {

class MotionSink {
  public:
    virtual ~MotionSink() = default;
    virtual void moveBy(vec3 worldOffset) = 0;
};

}  // namespace fd
