#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/core/motion_sink.h"

namespace fd::test {
namespace {

TEST_F(AnimFixture, RulesPickTheStateFromTheParameters) {
    Animator& a = character();
    EXPECT_EQ(a.currentState(), "Idle");
    struct Case {
        bool walk, run;
        const char* state;
    } cases[] = {
        {true, false, "Walk"}, {true, true, "Run"},    {false, true, "Run"},
        {true, false, "Walk"}, {false, false, "Idle"}, {false, true, "Run"},
    };
    for (const Case& k : cases) {
        a.setBool("walk", k.walk);
        a.setBool("run", k.run);
        step();
        EXPECT_EQ(a.currentState(), k.state) << "walk " << k.walk << " run " << k.run;
    }
}

TEST_F(AnimFixture, APlayedStateHoldsUntilARuleMovesOn) {
    Animator& a = character();
    a.play("PushUp");
    a.setBool("leave", false);
    run(3.0);
    EXPECT_EQ(a.currentState(), "PushUp");
    a.setBool("leave", true);
    step();
    EXPECT_EQ(a.currentState(), "Idle");

    // A state that does not loop holds its end until its rule takes it on.
    a.play("Throw");
    run(0.5);
    EXPECT_EQ(a.currentState(), "Throw");
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 0.02f);
    run(0.6);
    EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(AnimFixture, PlayRestartsAStateAndIgnoresUnknownNames) {
    Animator& a = character();
    a.play("PushUp");
    run(0.5);
    a.play("PushUp");
    EXPECT_EQ(a.stateTime(), 0.0f);
    a.play("Backflip");
    a.setBool("fly", true);
    a.setBool("fly", true);
    EXPECT_EQ(a.currentState(), "PushUp");
    EXPECT_FALSE(a.getBool("fly"));
    EXPECT_EQ(logs.count(log::Level::Error), 2);  // each unknown name once
}

// Game code sets parameters on animators in parts of the scene not shown yet.
TEST_F(AnimFixture, AnAnimatorTakesParametersBeforeItsObjectIsActive) {
    Object& map = world.createObject("map");
    map.setActive(false);
    Animator& a = map.addComponent<Animator>();
    a.setController(controllerFrom(kCharacter));
    a.setBool("walk", true);
    EXPECT_TRUE(a.getBool("walk"));
    step();
    EXPECT_EQ(a.currentState(), "Idle");  // not advanced while hidden
    map.setActive(true);
    step();
    EXPECT_EQ(a.currentState(), "Walk");
    EXPECT_EQ(logs.count(log::Level::Error), 0);
}

TEST_F(AnimFixture, SpeedScalesTimeAndTimeScaleZeroFreezes) {
    Animator& a = character();
    a.setSpeed(2.0f);
    run(0.5);
    EXPECT_NEAR(a.stateTime(), 1.0f, 1e-3f);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-3f);  // Idle lasts 2 s

    world.time().setScale(0.0f);
    a.setBool("walk", true);
    run(1.0);
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_NEAR(a.stateTime(), 1.0f, 1e-3f);
    world.time().setScale(1.0f);
    step();
    EXPECT_EQ(a.currentState(), "Walk");
}

TEST_F(AnimFixture, RootMotionMovesTheObjectAlongItsForward) {
    Animator& a = character();
    Object& body = a.object();
    body.setEulerAngles({0, 90, 0});  // facing +x
    a.setBool("walk", true);
    run(1.0);
    EXPECT_EQ(body.position(), vec3(0.0f));  // root motion is off

    a.setApplyRootMotion(true);
    a.setSpeed(2.0f);
    run(1.0);
    EXPECT_NEAR(body.position().x, 3.0f, 1e-3f);  // 1.5 units per second, played twice as fast
    EXPECT_NEAR(body.position().z, 0.0f, 1e-3f);

    world.time().setScale(0.0f);
    run(1.0);
    EXPECT_NEAR(body.position().x, 3.0f, 1e-3f);
}

struct Mover : Component, MotionSink {
    vec3 moved{0.0f};
    void moveBy(vec3 offset) override { moved += offset; }
};

TEST_F(AnimFixture, RootMotionGoesThroughTheBodysMover) {
    Object& body = world.createObject("body");
    Mover& mover = body.addComponent<Mover>();
    Object& model = world.createObject("model", &body);
    Animator& a = model.addComponent<Animator>();
    a.setController(controllerFrom(kCharacter));
    a.setApplyRootMotion(true);
    a.setBool("run", true);
    run(0.5);
    EXPECT_NEAR(mover.moved.z, 2.0f, 1e-3f);
    EXPECT_EQ(model.position(), vec3(0.0f));

    mover.setEnabled(false);  // a switched-off mover does not carry the body
    run(0.5);
    EXPECT_NEAR(mover.moved.z, 2.0f, 1e-3f);
    EXPECT_NEAR(model.position().z, 2.0f, 1e-3f);
}

class Counter : public Component {
  public:
    static void describe(Describe<Counter>& d) { d.op("Hit", &Counter::Hit); }
    int count = 0;
    void Hit() { ++count; }
};

TEST_F(AnimFixture, EventsFireEachTimeTheirStatePassesTheirTime) {
    registry.add<Counter>("Counter");
    load(R"({"id": "c", "components": [{"type": "Counter"}]},
            {"components": [{"type": "Animator", "controller": "character", "events": [
               {"state": "Walk", "time": 0.5, "calls": [{"target": "#c", "op": "Hit"}]},
               {"state": "PushUp", "time": 0, "calls": [{"target": "#c", "op": "Hit"}]},
               {"state": "Throw", "time": 1, "calls": [{"target": "#c", "op": "Hit"}]}]}]})");
    Counter& counter = *world.findByType<Counter>();
    Animator& a = *world.findByType<Animator>();

    a.setBool("walk", true);
    run(2.6);  // passes 0.5 s of its one-second loop three times
    EXPECT_EQ(counter.count, 3);

    a.setBool("walk", false);
    step();
    a.play("PushUp");  // an event at the start fires on entering, then once per loop
    run(1.6);
    EXPECT_EQ(counter.count, 5);

    a.play("Throw");  // at the very end of a state that does not loop: once
    run(2.0);
    EXPECT_EQ(counter.count, 6);
}

}  // namespace
}  // namespace fd::test
