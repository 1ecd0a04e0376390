#pragma once
// Pins an object to this object's place and turn every frame, wherever this object goes.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class KeepMyPosition : public Component {
  public:
    Ref<Object> Obj;

    static void describe(Describe<KeepMyPosition>& d);
    void start() override;
    // After the frame's walking and animation, so the pinned object ends every frame here
    // whatever else moved it.
    void lateUpdate() override;
};

}  // namespace fd::game
