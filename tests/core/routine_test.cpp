/*
 * Runs coroutine sequences and delayed calls on a component and checks when they resume and what
 * cancels them. A sequence runs inside startRoutine up to its first wait, then goes on during
 * later frames, with waits measured in scaled time. Sequencer logs its progress in steps, while
 * Tracked locals show whether a cancelled coroutine's frame was really destroyed. Deactivating the
 * object cancels its sequences but not its delayed calls; destroying it ends both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "support/fixture.h"

namespace fd::test {
namespace {

// Counts live instances, so tests see that cancelled sequences destroy their locals.
struct Tracked {
    static inline int alive = 0;
    Tracked() { ++alive; }
    // Copies are counted too because their destructor also counts down; otherwise alive could drop
    // below the true number.
    Tracked(const Tracked&) { ++alive; }
    ~Tracked() { --alive; }
};

class Sequencer : public Component {
  public:
    std::vector<std::string> steps;
    std::vector<double> times;

    Routine waitTwice(double first, double second) {
        // Lives in the coroutine's frame, so alive stays at 1 while the sequence waits and falls
        // when it ends or is cancelled.
        Tracked guard;
        steps.push_back("begin");
        co_await wait(first);
        steps.push_back("middle");
        times.push_back(world().time().now());
        co_await wait(second);
        steps.push_back("end");
        times.push_back(world().time().now());
    }
    Routine frames() {
        steps.push_back("f0");
        co_await nextFrame();
        steps.push_back("f1");
        co_await endOfFrame();
        steps.push_back("eof");
    }
    Routine deactivateSelf() {
        Tracked guard;
        co_await nextFrame();
        object().setActive(false);
        steps.push_back("after deactivate");  // runs on until the next wait, then is cancelled
        co_await nextFrame();
        steps.push_back("never");
    }
    void mark() { steps.push_back("invoked"); }
};

class RoutineTest : public WorldFixture {
  protected:
    // The counter is static and would otherwise carry over from an earlier test.
    RoutineTest() { Tracked::alive = 0; }
    Sequencer& make() { return world.createObject("s").addComponent<Sequencer>(); }
};

TEST_F(RoutineTest, StepsUpToTheFirstWaitRunInsideTheCaller) {
    Sequencer& s = make();
    s.startRoutine(s.waitTwice(1.0, 1.0));
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, WaitsCountScaledTime) {
    Sequencer& s = make();
    s.startRoutine(s.waitTwice(1.0, 0.5));
    run(0.99);
    EXPECT_EQ(s.steps.size(), 1u);
    step();
    EXPECT_EQ(s.steps.size(), 2u);
    run(0.5);
    EXPECT_EQ(s.steps.back(), "end");
    // A wait can only end on a frame, so the gap may differ from 0.5 s by up to one frame of 1/60
    // s.
    EXPECT_NEAR(s.times[1] - s.times[0], 0.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RoutineTest, WaitsStandStillAtTimeScaleZeroAndResume) {
    Sequencer& s = make();
    s.startRoutine(s.waitTwice(0.5, 0.5));
    run(0.25);
    world.time().setScale(0);
    run(10);
    EXPECT_EQ(s.steps.size(), 1u);
    world.time().setScale(1);
    // 0.25 s before the pause and 0.26 s after it make 0.51 s, just past the first wait; the ten
    // paused seconds count for nothing.
    run(0.26);
    EXPECT_EQ(s.steps.size(), 2u);
}

TEST_F(RoutineTest, AWaitShorterThanTheFrameEndsAtTheNextFrame) {
    Sequencer& s = make();
    s.startRoutine(s.waitTwice(0.0005, 0.0));
    step();
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "middle"}));
    // Even a wait of 0.0 suspends, so the end needs a frame of its own.
    step();
    EXPECT_EQ(s.steps.back(), "end");
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
    Sequencer& s = make();
    s.startRoutine(s.frames());
    EXPECT_EQ(s.steps.size(), 1u);
    step();
    // One step covers both waits: the sequence resumes in the frame, then again at that same
    // frame's end.
    EXPECT_EQ(s.steps, (std::vector<std::string>{"f0", "f1", "eof"}));
}

TEST_F(RoutineTest, DeactivationCancelsAndDestroysTheFrame) {
    Sequencer& s = make();
    s.startRoutine(s.waitTwice(1.0, 1.0));
    EXPECT_EQ(Tracked::alive, 1);
    s.object().setActive(false);
    // Checked without a step, because the cancelling happens inside setActive.
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(world.routines().count(), 0u);
    s.object().setActive(true);
    run(3);
    // Reactivation does not bring the sequence back, even after more than its full two seconds.
    EXPECT_EQ(s.steps.size(), 1u);
}

TEST_F(RoutineTest, ASequenceDeactivatingItsOwnObjectEndsAtItsNextWait) {
    Sequencer& s = make();
    s.startRoutine(s.deactivateSelf());
    step(3);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"after deactivate"}));
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(RoutineTest, DestroyCancelsSequencesAndScheduledCalls) {
    Sequencer& s = make();
    s.startRoutine(s.waitTwice(1.0, 1.0));
    s.invoke(&Sequencer::mark, 0.5);
    world.destroy(s.object());
    step();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(world.routines().count(), 0u);
    // Runs well past the 0.5 s at which the call was due.
    run(2);  // the scheduled call must not touch the destroyed component
}

TEST_F(RoutineTest, DisabledComponentsKeepTheirSequencesAndCanStartNewOnes) {
    Sequencer& s = make();
    s.setEnabled(false);
    s.startRoutine(s.waitTwice(0.1, 0.1));
    // The two waits need 0.2 s, and the rest leaves room for each to round up to a frame.
    run(0.3);
    EXPECT_EQ(s.steps.back(), "end");
}

TEST_F(RoutineTest, InvokeCallsOnScaledTimeAndSurvivesDeactivation) {
    Sequencer& s = make();
    s.invoke(&Sequencer::mark, 0.5);
    s.object().setActive(false);
    run(0.4);
    EXPECT_TRUE(s.steps.empty());
    // Brings the total to 0.6 s, past the 0.5 s delay, with the object still inactive.
    run(0.2);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"invoked"}));
    s.invoke(&Sequencer::mark, 0.5);
    s.cancelInvokes();
    run(1);
    EXPECT_EQ(s.steps.size(), 1u);
}

TEST_F(RoutineTest, AnExceptionInASequenceIsLoggedAndEndsIt) {
    struct Failing : Component {
        Routine go() {
            co_await nextFrame();
            throw std::runtime_error("sequence broke");
        }
    };
    auto& f = world.createObject("f").addComponent<Failing>();
    f.startRoutine(f.go());
    // The throw comes after the first wait, so it surfaces inside a frame and not in the caller of
    // startRoutine.
    step(2);
    EXPECT_TRUE(logs.contains(log::Level::Error, "sequence broke"));
    EXPECT_EQ(world.routines().count(), 0u);
}

}  // namespace
}  // namespace fd::test
