#pragma once
// One exercise station: when it is switched on it hands its exercise to the chain's hold
// button, which shows a second later.
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class Exercise;
class GameManager;

class AssignExercise : public Component {
  public:
    Ref<Exercise> Ex;
    std::string anim;
    Ref<Object> Next;
    Ref<GameManager> GM;
    bool ControlsOn = false;

    static void describe(Describe<AssignExercise>& d);
    void start() override;

  private:
    Routine offerStation();
};

}  // namespace fd::game
