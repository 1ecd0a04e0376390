/*
 * Checks what a straight line between two points meets: which collider, at what point and
 * distance, with which normal, tag and rigid body. Boxes are placed so that the answers follow
 * from their half sizes, and the line is tested directly, mostly without running any physics
 * steps. The sight-only test also sends a walker and a falling ball through the same collider, to
 * show that it holds up neither.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/character_mover.h"

namespace fd::test {
namespace {

class LineTests : public PhysicsFixture {};

TEST_F(LineTests, ReportsTheFirstBodyItsTagPointAndNormal) {
    Object& wall = box("Wall", vec3(0, 0, 5), vec3(4, 4, 1));
    wall.setTag("Wall");
    box("Behind", vec3(0, 0, 8), vec3(4, 4, 1));
    // A trigger covering z from 1 to 3, right in the line's way, before the wall's near face at
    // 4.5.
    box("Zone", vec3(0, 0, 2), vec3(2, 2, 2), true);

    auto hit = physics.lineTest(vec3(0, 0, 0), vec3(0, 0, 10));
    ASSERT_TRUE(hit) << "triggers do not stop the line";
    EXPECT_EQ(&hit->object(), &wall);
    EXPECT_EQ(hit->tag(), "Wall");
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4);
    EXPECT_EQ(hit->rigidbody, nullptr);

    // The first line ends at z = 4, half a unit short of the wall; the second runs at x = 10,
    // beyond the wall's half width of 2.
    EXPECT_FALSE(physics.lineTest(vec3(0, 0, 0), vec3(0, 0, 4)));
    EXPECT_FALSE(physics.lineTest(vec3(10, 0, 0), vec3(10, 0, 10)));
}

TEST_F(LineTests, SeesMovedSceneryAndBodyPartsAndSkipsTheIgnoredObject) {
    Object& wall = box("Wall", vec3(0, 0, 5), vec3(4, 4, 1));
    // No physics step follows, so the line test itself has to take in the new place: 3 - 0.5 puts
    // the near face at 2.5.
    wall.setPosition(vec3(0, 0, 3));
    auto moved = physics.lineTest(vec3(0), vec3(0, 0, 10));
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->point.z, 2.5f, 1e-3);

    Object& car = world.createObject("Car");
    car.setPosition(vec3(0, 0, 1));
    Rigidbody& body = car.addComponent<Rigidbody>();
    body.setKinematic(true);
    Object& hull = world.createObject("Hull", &car);
    hull.setTag("Player");
    auto& hullBox = hull.addComponent<BoxCollider>();
    auto hit = physics.lineTest(vec3(0), vec3(0, 0, 10));
    ASSERT_TRUE(hit);
    // The collider and tag are the child's, while the rigid body is the one found on its parent.
    EXPECT_EQ(hit->collider, &hullBox);
    EXPECT_EQ(hit->rigidbody, &body);
    EXPECT_EQ(hit->tag(), "Player");

    // Leaving out the car leaves out its hull as well, so the line goes on to the wall behind.
    auto past = physics.lineTest(vec3(0), vec3(0, 0, 10), &car);
    ASSERT_TRUE(past);
    EXPECT_EQ(&past->object(), &wall);
}

// A sight-only collider (a door leaf in a doorway) stops lines of sight where it stands now,
// and nothing else: plain line tests, falling bodies, walkers and the navigation mesh's
// geometry pass it by.
TEST_F(LineTests, ASightOnlyColliderStopsOnlyLinesOfSight) {
    Object& leaf = box("Leaf", vec3(0, 0, 5), vec3(4, 4, 0.1f));
    leaf.getComponent<BoxCollider>()->setSightOnly(true);

    EXPECT_FALSE(physics.lineTest(vec3(0), vec3(0, 0, 10)));
    auto seen = physics.lineTest(vec3(0), vec3(0, 0, 10), nullptr, LineOf::Sight);
    ASSERT_TRUE(seen);
    EXPECT_EQ(&seen->object(), &leaf);
    EXPECT_NEAR(seen->point.z, 4.95f, 1e-3);
    // Again no step in between: the near face must move with the object, from 4.95 to 7.95.
    leaf.setPosition(vec3(0, 0, 8));
    seen = physics.lineTest(vec3(0), vec3(0, 0, 10), nullptr, LineOf::Sight);
    ASSERT_TRUE(seen) << "it moves with its object";
    EXPECT_NEAR(seen->point.z, 7.95f, 1e-3);

    Object& walker = world.createObject("Walker");
    // Starts at z = 7 and moves 2, straight through the leaf at z = 8.
    walker.setPosition(vec3(0, -1, 7));
    auto& mover = walker.addComponent<CharacterMover>();
    mover.move(vec3(0, 0, 2));
    EXPECT_NEAR(walker.position().z, 9.0f, 1e-3) << "a walker is stopped";

    // Written with this-> because the new variable already hides the fixture's ball() in its own
    // initialiser.
    Rigidbody& ball = this->ball("Ball", vec3(1, 3, 8), 0.2f);
    leaf.setRotation(angleAxis(90, vec3(1, 0, 0)));  // lying flat under the ball
    // One second of free fall takes the ball about 5 units down from y = 3, well past the leaf at
    // y = 0.
    physicsSteps(50);
    EXPECT_LT(ball.object().position().y, -1.0f) << "a falling body is held";

    for (const Ref<Collider>& source : physics.staticGeometry().sources)
        EXPECT_NE(&source->object(), &leaf) << "the navigation mesh walks on it";
}

// A box turned any way stops a line at its square faces and edges: a line past an edge by a
// hair goes by, one inside it by a hair is stopped where it enters.
TEST_F(LineTests, MeetATurnedBoxAtItsFacesAndSquareEdges) {
    const quat turn = angleAxis(40.0f, glm::normalize(vec3(1, 1, 0)));
    Object& block = box("Block", vec3(1, 2, 3), vec3(2, 2, 2));
    block.setRotation(turn);
    // Turns a point given in the box's own axes into a world point. Inside this test the name
    // hides the fixture's world.
    auto world = [&](vec3 local) { return vec3(1, 2, 3) + turn * local; };
    struct Case {
        const char* what;
        vec3 from, to;  // seen from the box
        std::optional<float> distance;
        vec3 normal;
    };
    // The box reaches 1 unit each way. From x = -3 the face at -1 is 2 units off; x = -1.01 passes
    // the edge by 0.01 and x = -0.99 meets the front face at z = -1, again after 2 units.
    const Case cases[] = {
        {"face", vec3(-3, 0.2f, 0.1f), vec3(3, 0.2f, 0.1f), 2.0f, vec3(-1, 0, 0)},
        {"past an edge", vec3(-1.01f, 0.99f, -3), vec3(-1.01f, 0.99f, 3), std::nullopt, vec3(0)},
        {"inside an edge", vec3(-0.99f, 0.99f, -3), vec3(-0.99f, 0.99f, 3), 2.0f, vec3(0, 0, -1)},
        {"short of it", vec3(-3, 0, 0), vec3(-1.1f, 0, 0), std::nullopt, vec3(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = physics.lineTest(world(c.from), world(c.to));
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, *c.distance, 1e-3f);
        // A dot product above 0.9999 keeps the normal within about 0.8 degrees of the turned
        // face's.
        EXPECT_GT(glm::dot(hit->normal, turn * c.normal), 0.9999f);
        EXPECT_EQ(&hit->object(), &block);
    }
}

}  // namespace
}  // namespace fd::test
