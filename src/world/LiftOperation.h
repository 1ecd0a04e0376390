#pragma once
// Configuration of the house lift as the scene sets it; the lift's movement itself is the
// scene's animation, so this component has no behaviour.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class LiftOperation : public Component {
  public:
    Ref<Object> Obj;
    std::string Anim_Name;
    bool True_False = false;

    static void describe(Describe<LiftOperation>& d);
};

}  // namespace fd::game
