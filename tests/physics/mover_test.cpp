/*
 * Checks how a character mover walks, stands, climbs, slides and is stopped by scenery. The tests
 * place a walker on a large floor, send it moves and judge its position, grounded state and
 * collision flags. Both states describe the latest move, so they have to be read before another
 * one is made. Most tests go through walk(), which adds a steady downward pull; the others call
 * move() or moveBy() directly to look at one direction alone.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/mesh_collider.h"

namespace fd::test {
namespace {

class Mover : public PhysicsFixture {
  protected:
    // The floor's top is at y = 0, so a standing walker's height can be read straight from its
    // position.
    Mover() { box("Ground", vec3(0, -0.5f, 0), vec3(40, 1, 40)); }

    CharacterMover& walker(vec3 at) {
        Object& o = world.createObject("Walker");
        o.setPosition(at);
        auto& m = o.addComponent<CharacterMover>();
        // Raises the shape so that the object's position is at the feet.
        m.setCenter(vec3(0, 1, 0));
        return m;
    }
    // Moves with gravity for `frames` frames of 1/50 s, like a walking script.
    void walk(CharacterMover& m, vec3 perSecond, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The pull is a constant 9.81 a second, not a growing fall speed: about 0.2 down per
            // frame. It presses the walker to the ground, which is what keeps it grounded while it
            // walks.
            m.move((perSecond + vec3(0, -9.81f, 0)) * 0.02f);
            physicsSteps();
        }
    }
    // A ramp rising along +x at `degrees`, its top surface through the origin.
    void ramp(float degrees) {
        Object& r = world.createObject("Ramp");
        r.setRotation(angleAxis(degrees, vec3(0, 0, 1)));
        r.setPosition(vec3(0));
        r.addComponent<BoxCollider>().setSize(vec3(30, 0.2f, 6));
        // Lowered by half the thickness, so that the top face and not the box's middle runs
        // through the origin. The surface then lies at x × tan(degrees).
        r.getComponent<BoxCollider>()->setCenter(vec3(0, -0.1f, 0));
    }
};

TEST_F(Mover, StandsOnTheGroundAndReportsGrounded) {
    CharacterMover& m = walker(vec3(0, 1, 0));
    EXPECT_FALSE(m.isGrounded());
    walk(m, vec3(0), 60);
    EXPECT_TRUE(m.isGrounded());
    EXPECT_NEAR(m.object().position().y, 0.0f, 0.05f);
    m.move(vec3(0, 2, 0));
    EXPECT_FALSE(m.isGrounded()) << "grounded comes from the last move";
}

TEST_F(Mover, JumpMeetsALowCeilingButWalkingUnderItDoesNot) {
    // The underside is at 2.6 - 0.2 = 2.4. The walker is 2 tall, so it passes beneath, and a jump
    // of 1 is cut short at 0.4.
    box("Ceiling", vec3(0, 2.6f, 0), vec3(10, 0.4f, 10));
    CharacterMover& m = walker(vec3(0, 0.01f, 0));
    walk(m, vec3(1, 0, 0), 10);
    EXPECT_FALSE(m.collisionFlags() & CharacterMover::Above);
    EXPECT_TRUE(m.isGrounded());
    m.move(vec3(0, 1, 0));
    EXPECT_TRUE(m.collisionFlags() & CharacterMover::Above);
    EXPECT_NEAR(m.object().position().y, 0.4f, 0.05f) << "the head stops at the ceiling";
}

TEST_F(Mover, WallStopsItAndItSlidesAlong) {
    box("Wall", vec3(3, 1, 0), vec3(1, 2, 20));
    CharacterMover& m = walker(vec3(0, 0.01f, 0));
    walk(m, vec3(4, 0, 0), 50);
    // The wall's face is at x = 2.5 and the walker's radius is 0.5, so its centre stops at 2,
    // although it was sent 4 units.
    EXPECT_NEAR(m.object().position().x, 2.5f - 0.5f, 0.05f) << "stops at the wall";
    EXPECT_TRUE(m.collisionFlags() & CharacterMover::Sides);

    // Half a second at 4 along z would give 2 units; losing no more than a quarter of that shows
    // that the wall does not hold it.
    walk(m, vec3(4, 0, 4), 25);
    EXPECT_NEAR(m.object().position().x, 2.0f, 0.05f);
    EXPECT_GT(m.object().position().z, 1.5f) << "slides along it";
    EXPECT_TRUE(m.isGrounded());
}

TEST_F(Mover, ClimbsSmallStepsOnly) {
    // Step and ledge begin at x = 2, in lanes 8 units apart so that the walkers do not meet. A
    // walk of 3 units ends on top of the 0.2 step but stops near x = 1.5 before the 0.8 ledge.
    box("Step", vec3(3, 0.1f, 0), vec3(2, 0.2f, 4));
    box("Ledge", vec3(3, 0.4f, 8), vec3(2, 0.8f, 4));
    CharacterMover& low = walker(vec3(0, 0.01f, 0));
    CharacterMover& high = walker(vec3(0, 0.01f, 8));
    walk(low, vec3(3, 0, 0), 50);
    walk(high, vec3(3, 0, 0), 50);
    EXPECT_NEAR(low.object().position().y, 0.2f, 0.05f);
    EXPECT_GT(low.object().position().x, 2.5f);
    EXPECT_LT(high.object().position().x, 1.55f) << "a 0.8 ledge is a wall";
}

TEST_F(Mover, StandsOnGentleSlopesAndSlidesDownSteepOnes) {
    struct Case {
        float degrees;
        bool stands;
    };
    for (Case c : {Case{30, true}, Case{60, false}}) {
        SCOPED_TRACE(c.degrees);
        ramp(c.degrees);
        float x = 4.0f;
        // The ramp's height at x = 4: about 2.31 at 30 degrees and 6.93 at 60. The walker starts
        // 0.3 above it.
        float y = x * std::tan(c.degrees * kDegToRad);
        CharacterMover& m = walker(vec3(x, y + 0.3f, 0));
        walk(m, vec3(0), 30);
        // The first 30 frames cover the drop onto the ramp, so what follows is standing still or
        // sliding and not the landing.
        vec3 settled = m.object().position();
        walk(m, vec3(0), 30);
        if (c.stands) {
            EXPECT_TRUE(m.isGrounded());
            EXPECT_LT(glm::length(m.object().position() - settled), 0.01f);
        } else {
            EXPECT_FALSE(m.isGrounded());
            EXPECT_LT(m.object().position().y, settled.y - 0.5f);
        }
        world.destroy(m.object());
        world.destroy(*world.findObject("Ramp"));
        step();
    }
}

TEST_F(Mover, WalksOverMeshGround) {
    auto mesh = std::make_shared<MeshData>();
    mesh->positions = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Both triangles run counter-clockwise seen from above, so their normals point up to the
    // walker.
    mesh->indices = {0, 2, 1, 0, 3, 2};
    Object& floor = world.createObject("Floor");
    // One unit above the fixture's floor, so standing at y = 1 shows that the mesh carries the
    // walker.
    floor.setPosition(vec3(0, 1, 0));
    floor.addComponent<MeshCollider>().setMesh(mesh);
    CharacterMover& m = walker(vec3(0, 1.5f, 0));
    walk(m, vec3(2, 0, 0), 50);
    EXPECT_TRUE(m.isGrounded());
    EXPECT_NEAR(m.object().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(m.object().position().x, 2.0f, 0.1f);
}

TEST_F(Mover, SwitchedOffItPassesThrough) {
    box("Wall", vec3(3, 1, 0), vec3(1, 2, 20));
    CharacterMover& m = walker(vec3(0, 0, 0));
    m.setEnabled(false);
    // 50 moves of 0.1 end at x = 5, beyond the wall that covers 2.5 to 3.5.
    for (int i = 0; i < 50; ++i)
        m.move(vec3(0.1f, 0, 0));
    EXPECT_NEAR(m.object().position().x, 5.0f, 1e-4);
    EXPECT_EQ(m.collisionFlags(), CharacterMover::None);
    // The line crosses the walker's place at half its height, so its shape must be gone from line
    // tests too.
    EXPECT_FALSE(physics.lineTest(vec3(5, 1, -3), vec3(5, 1, 3))) << "and nothing hits it";
}

TEST_F(Mover, RootMotionGoesThroughItsCollisions) {
    box("Wall", vec3(3, 1, 0), vec3(1, 2, 20));
    CharacterMover& m = walker(vec3(0, 0.01f, 0));
    // Moves through the MotionSink interface must obey the same collisions: 5 units are asked for,
    // and the wall still stops the walker at x = 2.
    MotionSink& sink = m;
    for (int i = 0; i < 50; ++i)
        sink.moveBy(vec3(0.1f, 0, 0));
    EXPECT_NEAR(m.object().position().x, 2.0f, 0.05f);
}

}  // namespace
}  // namespace fd::test
