#pragma once
// The walker on every character that walks by itself: steers its navigation agent to
// `Destination` every frame, animates the walk, and stops itself (and its agent) on arrival.
// Callers start it through the walk hand-off in characters/walk.h.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd {
class NavAgent;
}

namespace fd::game {

class GameManager;

class NavMeshTest : public Component {
  public:
    Ref<NavAgent> agent;
    Ref<Object> Destination;
    float distance = 0.0f;
    Ref<GameManager> GM;
    // A follower that only steers: no animation, never stops by itself.
    bool dog = false;

    // Within this distance of the destination the walker has arrived.
    static constexpr float kArrival = 1.0f;

    static void describe(Describe<NavMeshTest>& d);
    void start() override;
    void update() override;

  private:
    int level() const;
    void halt();
};

}  // namespace fd::game
