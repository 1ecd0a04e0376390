#pragma once
// A camera crane: faces its target while sliding sideways, so it circles it, and rises at a
// rate that slows by half a unit per second every second (it hovers after 12 s, then sinks).
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class CutScene1 : public Component {
  public:
    Ref<Object> Target;
    float val = 6.0f;  // the rise, units per second

    static void describe(Describe<CutScene1>& d);
    void start() override;
    void update() override;
};

}  // namespace fd::game
