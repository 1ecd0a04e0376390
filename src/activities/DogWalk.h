#pragma once
// The dog's walk: the dog circles through the walk places for ever. Each time it arrives at
// one (its body, tagged "DogWalk", enters a volume of this step) it stands for a moment, then
// runs on to the next place.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class DogWalk : public Component {
  public:
    Ref<Object> Dog;
    std::vector<Ref<Object>> WalkPlaces;
    std::string idle;
    std::string run;
    int i = 0;

    static constexpr const char* kDogTag = "DogWalk";
    static constexpr double kRestSeconds = 2.0;
    static constexpr float kCrossFadeSeconds = 0.3f;

    static void describe(Describe<DogWalk>& d);
    void onTriggerEnter(Collider& other) override;

    Routine WalkNext();

  private:
    void crossFadeTo(Object& dog, const std::string& clip);
    void moveToNextPlace();
};

}  // namespace fd::game
