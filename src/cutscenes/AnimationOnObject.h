#pragma once
// When a body with the configured tag enters its volume (and, if asked, when it starts): sets
// a bool of a character's animator, may stop its walking, switches two lists of objects and,
// some seconds later, two more.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd {
class Animator;
}

namespace fd::game {

class AnimationOnObject : public Component {
  public:
    Ref<Animator> Obj;
    std::string PlayerTag;
    std::string AnimName;
    bool type = false;
    bool atStart = false;
    bool NavOff = false;
    Ref<Object> PlayerPosition;
    std::vector<Ref<Object>> EnableObjects;
    std::vector<Ref<Object>> DisableObjects;
    std::vector<Ref<Object>> LateEnableObjects;
    std::vector<Ref<Object>> LateDisableObjects;
    // Seconds until the late lists; 0 or less never applies them.
    float LateTime = 0.0f;

    static void describe(Describe<AnimationOnObject>& d);
    void start() override;
    void onTriggerEnter(Collider& other) override;

    void Enables();
    void Disables();
    void LateEnables();
    void LateDisables();
    Routine LateEnableDisables();

  private:
    void setParameter();
    void switchLists();
};

}  // namespace fd::game
