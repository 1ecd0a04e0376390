/*
 * Checks that a StatePose moves its object to the pose given for the state of the Animator above
 * it, blending over time. The test sets the door's parameter, steps the world and reads the leaf's
 * transform.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/anim/state_pose.h"

namespace fd::test {
namespace {

// Shut is entered only from Open, so the door stays in Ajar at first although "open" is false.
const char* kDoor = R"({
  "parameters": {"open": false},
  "states": [{"name": "Ajar", "length": 1}, {"name": "Open", "length": 1},
             {"name": "Shut", "length": 1}],
  "default": "Ajar",
  "rules": [{"when": ["open"], "state": "Open"}, {"when": ["!open"], "from": ["Open"], "state": "Shut"}]
})";

class StatePoses : public AnimFixture {
  protected:
    StatePoses() {
        assets.add<AnimatorController>("door", controllerFrom(kDoor));
        load(
            R"({"id": "door", "name": "Door", "components": [{"type": "Animator", "controller": "door"}],
                 "children": [{"name": "Leaf", "position": [1, 0, 0], "components": [
                   {"type": "StatePose", "blendSeconds": 0.5, "poses": [
                     {"state": "Ajar", "rotation": [0, -30, 0]},
                     {"state": "Open", "rotation": [0, -90, 0], "position": [0, 0.5, 0],
                      "scale": [1, 2, 1]}]}]}]})");
        door = world.findObject("Door");
        leaf = world.findObject("Leaf");
    }
    Object* door = nullptr;
    Object* leaf = nullptr;
    // The angle has no sign: a turn of -30 degrees about y reads as 30.
    float turn() const {
        return angleBetween(leaf->localRotation() * vec3(1, 0, 0), vec3(1, 0, 0));
    }
};

TEST_F(StatePoses, FollowTheAnimatorsStateFromTheRestTransform) {
    step();
    EXPECT_NEAR(turn(), 30.0f, 0.01f) << "the first state's pose is taken at once";
    door->getComponent<Animator>()->setBool("open", true);
    step(15);  // a quarter second: on the way
    EXPECT_GT(turn(), 35.0f);
    EXPECT_LT(turn(), 85.0f);
    // With the 15 steps before, this makes 0.75 s, past the 0.5 s blend.
    step(30);
    EXPECT_NEAR(turn(), 90.0f, 0.01f);
    EXPECT_NEAR(leaf->localPosition().y, 0.5f, 1e-4f);
    // The pose is an offset from the loaded place: (1, 0, 0) and (0, 0.5, 0) give (1, 0.5, 0).
    EXPECT_NEAR(leaf->localPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(leaf->localScale().y, 2.0f, 1e-4f);
    // A state without a pose takes the object back to where it was loaded.
    door->getComponent<Animator>()->setBool("open", false);
    step(40);
    EXPECT_NEAR(turn(), 0.0f, 0.01f);
    EXPECT_EQ(leaf->localPosition(), vec3(1, 0, 0));
    EXPECT_NEAR(leaf->localScale().y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace fd::test
