/*
 * Lets balls settle on box grounds until they sleep, then checks what wakes them and what leaves
 * them asleep. The tests build pairs with rest, bring them to sleep with fallAsleep, and only then
 * disturb them and step again. Steps advance the whole world, so pairs in one test share their
 * time and are kept apart by distance alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

namespace fd::test {
namespace {

using Lines = std::vector<std::string>;

// Balls resting on grounds, left long enough to fall asleep.
class Sleep : public PhysicsFixture {
  protected:
    struct Rest {
        Object* ground;
        Rigidbody* ball;
        vec3 at() const { return ball->object().position(); }
    };
    Lines lines;

    // The ground is 1 thick and centred 0.5 below origin, so its top is level with origin. The
    // ball's radius is 0.5, so from 0.6 it drops 0.1 before it rests.
    Rest rest(vec3 origin = vec3(0.0f)) {
        return {&box("Ground", origin + vec3(0, -0.5f, 0), vec3(20, 1, 20)),
                &ball("Ball", origin + vec3(0, 0.6f, 0))};
    }
    void fallAsleep(const Rest& r) {
        physicsSteps(200);
        ASSERT_TRUE(r.ball->isSleeping());
    }
};

TEST_F(Sleep, RestingBodyStaysPutAsleepAndGathersNoGravity) {
    Rest r = rest();
    fallAsleep(r);
    vec3 at = r.at();
    physicsSteps(100);
    EXPECT_TRUE(r.ball->isSleeping());
    EXPECT_EQ(r.at(), at);
    EXPECT_EQ(r.ball->velocity(), vec3(0.0f));
}

TEST_F(Sleep, WakesOnWhateverChangesItsSituation) {
    struct Case {
        const char* what;
        std::function<void(Rest&)> act;
        Rest rest{};
        vec3 at{0.0f};
    };
    // The ground is 20 deep, so a shift of 30 leaves nothing under the ball. The bowled ball
    // starts 3 away, a gap of 2 between the surfaces, which at 8 a second takes about a quarter of
    // a second.
    Case cases[] = {
        {"a force", [](Rest& r) { r.ball->addForce(vec3(200, 0, 0)); }},
        {"a velocity", [](Rest& r) { r.ball->setVelocity(vec3(3, 0, 0)); }},
        {"a scripted move", [](Rest& r) { r.ball->object().setPosition(r.at() + vec3(0, 3, 0)); }},
        {"its ground switched off",
         [](Rest& r) { r.ground->getComponent<BoxCollider>()->setEnabled(false); }},
        {"its ground moved away", [](Rest& r) { r.ground->translate(vec3(0, 0, 30)); }},
        {"another body hitting it",
         [this](Rest& r) { ball("Bowled", r.at() + vec3(-3, 0, 0)).setVelocity(vec3(8, 0, 0)); }},
    };
    float x = 0;
    for (Case& c : cases) {
        c.rest = rest(vec3(x += 100, 0, 0));  // far apart: no case touches another
    }
    // Each call steps every pair, but a ball already asleep keeps its place, so the positions
    // noted early still hold when the cases act.
    for (Case& c : cases) {
        fallAsleep(c.rest);
        c.at = c.rest.at();
    }
    Rest untouched = rest();
    fallAsleep(untouched);
    for (Case& c : cases)
        c.act(c.rest);
    physicsSteps(30);
    for (const Case& c : cases)
        EXPECT_GT(glm::distance(c.rest.at(), c.at), 0.2f) << c.what;
    EXPECT_TRUE(untouched.ball->isSleeping());
}

// Triggers see sleeping bodies as they see awake ones, and do not wake them.
TEST_F(Sleep, TriggersKeepTheirRulesWithASleepingBody) {
    Rest r = rest();
    fallAsleep(r);
    Object& zone = box("Zone", vec3(0, 0.5f, 0), vec3(2), true);
    logOn(zone, lines);
    physicsSteps(2);
    EXPECT_EQ(lines, (Lines{"Zone: enter Ball", "Zone: stay Ball"}));

    zone.getComponent<BoxCollider>()->setEnabled(false);
    physicsSteps();
    zone.getComponent<BoxCollider>()->setEnabled(true);
    physicsSteps();
    EXPECT_EQ(lines.back(), "Zone: enter Ball") << "switched on again, it enters again";

    // Moving the volume away reports an exit, which switching it off did not.
    zone.setPosition(vec3(10, 0.5f, 0));
    physicsSteps();
    EXPECT_EQ(lines.back(), "Zone: exit Ball");
    zone.setPosition(vec3(0, 0.5f, 0));
    physicsSteps();
    EXPECT_EQ(lines.back(), "Zone: enter Ball") << "a volume moved onto a sleeper";
    EXPECT_TRUE(r.ball->isSleeping());
}

}  // namespace
}  // namespace fd::test
