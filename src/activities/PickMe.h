#pragma once
// A spot on the way that opens the next line of the level's chat-box conversation when the
// player reaches it, once.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class PickMe : public Component {
  public:
    Ref<GameManager> GM;  // configured: its object carries the chat box

    static void describe(Describe<PickMe>& d);
    void onTriggerEnter(Collider& other) override;
};

}  // namespace fd::game
