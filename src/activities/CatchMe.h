#pragma once
// One child to catch in the catching game: a trigger volume that stays on the running child.
// While the father is near, the child runs off to the place of `RunPlaces` farthest from him
// among those it reaches before he could cut it off at the pace he goes. The children are
// faster than he walks and slower than he sprints. When the father touches the volume the
// child is caught: the catch message shows, the child stops, the father's catch counter counts
// it and the volume goes.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class CatchMe : public Component {
  public:
    Ref<GameManager> GM;
    Ref<Object> Me;
    Ref<Object> ShowTextPanel;
    // The places the child runs between; at least two.
    std::vector<Ref<Object>> RunPlaces;

    // The children caught in the current play of the level, shared by every CatchMe.
    static int count;

    // The father this near makes the child run.
    static constexpr float kNoticeDistance = 9.0f;
    // With the father near, a child this near its place runs on to the next.
    static constexpr float kTurnOffDistance = 1.5f;

    static void describe(Describe<CatchMe>& d);
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onTriggerEnter(Collider& other) override;

  private:
    bool caught_ = false;

    void stayOnTheChild();
    void showCount();
    void countTheCatch();
};

}  // namespace fd::game
