#pragma once
// A shutter that is up while the father stands in its volume.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class ShutterTrigger : public Component {
  public:
    Ref<Object> Shutter;

    static void describe(Describe<ShutterTrigger>& d);

    void onLoad() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void setUp(bool up);
};

}  // namespace fd::game
