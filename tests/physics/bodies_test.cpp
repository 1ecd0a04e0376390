/*
 * Checks how rigid bodies move under forces, drag, gravity, turning and scripts, by setting them
 * up in an otherwise nearly empty world and comparing with worked-out values. Most expectations
 * rest on the fixed step of 0.02 s, so 50 physics steps are one second. Gravity is switched off
 * wherever it would blur the quantity being measured. The last test builds its own worlds instead,
 * to compare two complete runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace fd::test {
namespace {

class Bodies : public PhysicsFixture {};

// Adds a force in one fixedUpdate only.
struct PushOnce : Component {
    vec3 force{0.0f};
    bool done = false;
    void fixedUpdate() override {
        // The step after the push must run without force, so the flag stops this from pushing on
        // every fixedUpdate.
        if (!done) getComponent<Rigidbody>()->addForce(force);
        done = true;
    }
};

TEST_F(Bodies, ForceActsForOneStepAsForceTimesStepOverMass) {
    struct Case {
        float mass, drag, expected;
    };
    // Speed after one step is force × 0.02 / mass, then divided by 1 + drag × 0.02. So 300 × 0.02
    // gives 6 for mass 1 and 3 for mass 2, and with drag 5 it is 6 / 1.1, about 5.45.
    for (Case c : {Case{1, 0, 6.0f}, Case{2, 0, 3.0f}, Case{1, 5, 6.0f / 1.1f}}) {
        Rigidbody& body = ball("Ball", vec3(0, 0, 10.0f * c.mass));
        body.setUseGravity(false);
        body.setMass(c.mass);
        body.setDrag(c.drag);
        body.object().addComponent<PushOnce>().force = vec3(300, 0, 0);
        physicsSteps();
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4) << "mass " << c.mass << " drag " << c.drag;
        float after = body.velocity().x;
        physicsSteps();
        // Only drag is left to act: 5.45 falls to about 4.96, and without drag the speed stays as
        // it was.
        EXPECT_NEAR(body.velocity().x, after / (1 + c.drag * 0.02f), 1e-4) << "no force left";
        world.destroy(body.object());
    }
}

TEST_F(Bodies, DragBrakesOrLetsRoll) {
    Rigidbody& braked = ball("Braked", vec3(0, 0, 0));
    Rigidbody& rolling = ball("Rolling", vec3(0, 0, 5));
    for (Rigidbody* b : {&braked, &rolling}) {
        b->setUseGravity(false);
        b->setVelocity(vec3(10, 0, 0));
    }
    braked.setDrag(5);
    rolling.setDrag(0.05f);
    physicsSteps(50);
    // Each step divides the speed by 1 + drag × 0.02. Over 50 steps 10 falls to about 0.085 with
    // drag 5, but only to about 9.51 with drag 0.05. The distances come to roughly 2 and 9.7,
    // which the limits below tell apart.
    EXPECT_NEAR(glm::length(braked.velocity()), 10 * std::pow(1 / 1.1, 50), 1e-3);
    EXPECT_NEAR(glm::length(rolling.velocity()), 10 * std::pow(1 / 1.001, 50), 1e-3);
    EXPECT_LT(braked.object().position().x, 2.5f);
    EXPECT_GT(rolling.object().position().x, 9.0f);
}

TEST_F(Bodies, GravityAndKinematicFlags) {
    Rigidbody& falling = ball("Falling", vec3(0, 0, 0));
    Rigidbody& floating = ball("Floating", vec3(0, 0, 5));
    floating.setUseGravity(false);
    Rigidbody& held = ball("Held", vec3(0, 0, 10));
    held.setKinematic(true);
    physicsSteps(50);
    EXPECT_NEAR(falling.velocity().y, -9.81f, 0.01f);
    EXPECT_FLOAT_EQ(floating.object().position().y, 0.0f);
    EXPECT_FLOAT_EQ(held.object().position().y, 0.0f);

    // It is falling at about 9.8 by now, so a body that kept its speed would drop nearly 1 unit in
    // the next five steps.
    falling.setKinematic(true);
    float y = falling.object().position().y;
    physicsSteps(5);
    EXPECT_FLOAT_EQ(falling.object().position().y, y) << "a body made kinematic stops";
    held.setKinematic(false);
    physicsSteps(5);
    EXPECT_LT(held.object().position().y, 0.0f) << "handed back to physics, it drops";
}

TEST_F(Bodies, RestsOnTheGroundThroughAChildCollider) {
    box("Ground", vec3(0, -0.5f, 0), vec3(20, 1, 20));
    Object& crate = world.createObject("Crate");
    crate.setPosition(vec3(0, 3, 0));
    crate.addComponent<Rigidbody>();
    Object& part = world.createObject("Part", &crate);
    // The crate has no collider of its own. Raising the part by half a unit puts its bottom level
    // with the crate's origin, so the crate comes to rest at y = 0.
    part.setLocalPosition(vec3(0, 0.5f, 0));
    part.addComponent<BoxCollider>();
    physicsSteps(150);
    EXPECT_NEAR(crate.position().y, 0.0f, 0.05f) << "the part's bottom sits on the ground";
}

TEST_F(Bodies, ScriptThatSetsThePositionMovesTheBody) {
    Rigidbody& body = ball("Ball", vec3(0));
    body.setUseGravity(false);
    physicsSteps();
    body.object().setPosition(vec3(7, 1, 0));
    physicsSteps();
    EXPECT_EQ(body.object().position(), vec3(7, 1, 0));
    // The object's position alone could be right while the physics body stayed behind; a line
    // through the new place shows that the body moved too.
    auto hit = physics.lineTest(vec3(7, 5, 0), vec3(7, -5, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, &body);
}

TEST_F(Bodies, FrozenRotationIsNotTurnedByPhysics) {
    for (bool frozen : {false, true}) {
        // The free body is not removed before the frozen one is made, so the two stand 5 units
        // apart.
        Rigidbody& body = ball(frozen ? "Frozen" : "Free", vec3(0, 0, frozen ? 5.0f : 0.0f));
        body.setUseGravity(false);
        // Without angular drag, 90 degrees a second for one second turns the free body by 90
        // degrees.
        body.setAngularDrag(0);
        body.setFreezeRotation(frozen);
        body.setAngularVelocity(vec3(0, 90, 0));
        physicsSteps(50);
        float turned = angleBetween(body.object().forward(), vec3(0, 0, 1));
        EXPECT_NEAR(turned, frozen ? 0.0f : 90.0f, 1.0f) << body.object().name();
    }
}

TEST_F(Bodies, SameInputsGiveTheSamePositions) {
    auto run = [] {
        World w;
        Physics p(w);
        Object& ground = w.createObject("Ground");
        ground.setPosition(vec3(0, -0.5f, 0));
        ground.addComponent<BoxCollider>().setSize(vec3(40, 1, 40));
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 6; ++i) {
            Object& o = w.createObject("Ball");
            // The small sideways shifts and different speeds give the balls uneven paths, so a
            // dependence on anything but the inputs has a chance to show.
            o.setPosition(vec3(i * 0.3f, 1 + i * 1.1f, 0));
            o.addComponent<SphereCollider>();
            bodies.push_back(&o.addComponent<Rigidbody>());
            bodies.back()->setVelocity(vec3(1, 0, 0.5f * i));
        }
        for (int i = 0; i < 120; ++i)
            w.frame(Time::kFixedStep);
        std::vector<vec3> at;
        for (Rigidbody* b : bodies)
            at.push_back(b->object().position());
        return at;
    };
    // Compared exactly, without a tolerance: even a last-digit difference between the runs fails.
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace fd::test
