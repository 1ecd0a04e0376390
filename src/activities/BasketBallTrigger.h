#pragma once
// The throwing spot of the basketball court: the father stepping onto it starts the first
// throw's preparation.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class BasketBallPlay;
class GameManager;

class BasketBallTrigger : public Component {
  public:
    Ref<GameManager> GM;
    Ref<BasketBallPlay> BBP;
    std::vector<Ref<Object>> EnableObjects;
    std::vector<Ref<Object>> DisableObject;

    static void describe(Describe<BasketBallTrigger>& d);
    void start() override;
    void onTriggerEnter(Collider& other) override;

    // Fades, switches its lists while the screen is covered and removes the spot.
    Routine FadeToThrow();
};

}  // namespace fd::game
