#pragma once
// Shows a list of objects one after another when it starts, each for `delay` seconds: one at a
// time, or piling up when `KeepObjOn` is set.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class OneByOne : public Component {
  public:
    std::vector<Ref<Object>> obj;
    float delay = 0.0f;
    bool KeepObjOn = false;

    static void describe(Describe<OneByOne>& d);
    void start() override;
    Routine OnIt();
};

}  // namespace fd::game
