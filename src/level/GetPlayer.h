#pragma once
// The volume beside the car: the get-in-car button shows while the player stands in it.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class GetPlayer : public Component {
  public:
    Ref<GameManager> GM;

    static void describe(Describe<GetPlayer>& d);

    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace fd::game
