#pragma once
// Holds a bool of an animator true while a body with the configured tag stays in its volume,
// and sets it false when such a body leaves.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd {
class Animator;
}

namespace fd::game {

class AnimationOnStay : public Component {
  public:
    Ref<Animator> Obj;
    std::string Playertag;
    std::string AnimName;

    static void describe(Describe<AnimationOnStay>& d);
    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void setParameter(const Collider& other, bool value);
};

}  // namespace fd::game
