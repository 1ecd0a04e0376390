#pragma once
// Puts an object on this object's spot when it starts, then starts or stops its walking, and
// removes itself: re-activating its object does not place anything again.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class TakePosition : public Component {
  public:
    Ref<Object> Obj;
    bool meshOn = false;
    Ref<Object> Destination;
    // The agent's speed for the walk; 0 or less keeps the agent's own.
    float NavMeshSpeed = 0.0f;

    static void describe(Describe<TakePosition>& d);
    void start() override;

  private:
    void walkOn(Object& target);
};

}  // namespace fd::game
