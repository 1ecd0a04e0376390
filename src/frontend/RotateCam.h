#pragma once
// Menu decoration: circles its object around a target point, a full turn every 18 seconds.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class RotateCam : public Component {
  public:
    static void describe(Describe<RotateCam>& d);
    void update() override;

  private:
    Ref<Object> Target;
};

}  // namespace fd::game
