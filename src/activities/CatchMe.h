#pragma once
// One child to catch in the catching game: a trigger volume that stays on the running child.
// `RunPlaces` ring something solid closely (a playhouse, a round hedge): while the father is
// near, the child runs round it away from where he is heading, to its far side. The child is
// quicker than he walks or sprints; only on the inside of the ring, sprinting, does he gain on
// it. When the father touches the volume the child is caught: the catch message shows, the
// child stops where it is (no longer in anyone's way), the father's catch counter counts it
// and the volume goes.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;
class NavMeshTest;

class CatchMe : public Component {
  public:
    Ref<GameManager> GM;
    Ref<Object> Me;
    Ref<Object> ShowTextPanel;
    // The places the child runs round, in their order round the ring; at least two.
    std::vector<Ref<Object>> RunPlaces;

    // The children caught in the current play of the level, shared by every CatchMe.
    static int count;

    // The father this near makes the child run.
    static constexpr float kNoticeDistance = 12.0f;
    // A child dodging the father turns on the spot, as children do.
    static constexpr float kDodgeAcceleration = 60.0f;

    static void describe(Describe<CatchMe>& d);
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onTriggerEnter(Collider& other) override;

  private:
    bool caught_ = false;

    void stayOnTheChild();
    Object* nextPlaceAwayFrom(vec3 father, const Object& child, const NavMeshTest& walker) const;
    int nearestPlace(vec3 point) const;
    void showCount();
    void countTheCatch();
};

}  // namespace fd::game
