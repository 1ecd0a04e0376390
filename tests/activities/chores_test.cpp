// Household chores: the tray steps (the pose, the lists, and handing on to the next step or the
// next spot), the breakfast tray on the counter, and a cleaning spot of a route (who may clean,
// when the cleaner walks on and when the spot resets).
#include "activities/PickTray.h"
#include "activities/SafaiProgram.h"
#include "activities/ServeBreakfast.h"
#include "activities_fixture.h"

namespace fd::test {
namespace {

using game::PickTray;
using game::SafaiProgram;
using game::ServeBreakfast;

// The spot's centre is one unit above the floor. It is well clear of the father at z -20 and the
// son at z -5, so nobody is inside a volume when it enters the scene.
constexpr vec3 kSpot{0.0f, 1.0f, 10.0f};
// Margin in seconds on either side of a timed change. A test runs to 0.03 before the change,
// checks that nothing has happened, then runs 2 * kSlack to land 0.03 after it. Later waits start
// from that late point and keep the offset.
constexpr double kSlack = 0.03;

// Shared ground for the steps set off by walking into a volume. A test calls spot(), fills in the
// fields of the step, calls enter() and then walkIn(). The order matters, because the step should
// meet the scene with its fields already set.
class Chores : public ActivityScene {
  protected:
    void SetUp() override {
        playLevel(2);
        placeFather({0.0f, 0.0f, -20.0f});
        joystick = &inZone("JoyStick");
        gm->JoyStick = joystick;
        son = gm->Son.get();
        son->addComponent<SphereCollider>().setRadius(0.3f);
        // Kinematic, so the son stays where the tests put him while his collider can still set off
        // triggers.
        son->addComponent<Rigidbody>().setKinematic(true);
        animatorOn(*son);
        son->setPosition({0.0f, 0.0f, -5.0f});
    }
    // A step on a trigger volume at kSpot, configured before it enters the scene.
    template <class Step>
    Step& spot(const char* name) {
        // The object stays out of the scene until enter(). Only one can wait at a time: a second
        // spot() before enter() overwrites pending, and the first would never enter.
        Object& o = volume(name, kSpot);
        auto& s = o.addComponent<Step>();
        pending = &o;
        return s;
    }
    void enter() {
        world.enterScene(*pending);
        step();
    }
    // Moves the body in one jump, then gives physics two steps to notice the overlap. A body with
    // a CharacterMover is placed by its feet, hence one unit lower, at y 0; any other body is
    // centred on the spot. No frame step is made here, so what a test sees straight afterwards was
    // done during the physics steps.
    void walkIn(Object& body) {
        body.setPosition(body.getComponent<CharacterMover>() ? kSpot - vec3(0, 1, 0) : kSpot);
        physicsSteps(2);
    }
    Animator& sonAnimator() { return *son->getComponent<Animator>(); }
    // Walking takes both components, so a member with just one of them enabled counts as standing.
    bool walking(const Object& o) const {
        return o.getComponent<NavAgent>()->enabled() &&
               o.getComponent<game::NavMeshTest>()->enabled();
    }

    Object* joystick = nullptr;
    Object* son = nullptr;
    Object* pending = nullptr;
};

// One row of the pose table: the two settings of the step, then the two animator flags expected
// once the character has settled.
struct Pose {
    bool oneHand, dropTray;
    bool tray, oneHandTray;  // after the pose is taken
};

TEST_F(Chores, ATrayStepTakesItsPoseAndAMemberWalksOnToTheNextSpot) {
    // Putting a tray down clears both flags whichever hand is set, so the last two rows expect the
    // same result. Taking one up sets just the flag of its kind: {true, false} gives OneHandTray
    // and leaves tray false.
    const Pose poses[] = {
        {false, false, true, false},
        {true, false, false, true},
        {false, true, false, false},
        {true, true, false, false},
    };
    for (const Pose& p : poses) {
        SCOPED_TRACE(std::string(p.oneHand ? "one hand" : "both hands") +
                     (p.dropTray ? ", put down" : ", taken up"));
        // The row before may have left a flag set, as the first row does with tray. The check that
        // no pose is taken before the settling time needs both to start false.
        sonAnimator().setBool("tray", false);
        sonAnimator().setBool("OneHandTray", false);
        auto& tray = spot<PickTray>("Tray Spot");
        tray.Character = son;
        tray.OneHand = p.oneHand;
        tray.DropTray = p.dropTray;
        tray.DelayTime = 1.0f;
        tray.EnableObjects = {&inZone("Tray in the hands", false)};
        tray.DisableObjects = {&inZone("Tray on the counter")};
        Object& next = inZone("Next step", false);
        tray.Next = &next;
        Object& nextSpot = inZone("Next spot", false);
        tray.Next_Dest = &nextSpot;
        // Taken while the step exists, because the reference called tray is no use once the step
        // has removed itself. The Ref can still be asked afterwards and then reads as false.
        Ref<Object> trayStep(tray.object());
        enter();

        walkIn(*son);
        // The step has three stages: the pose after kSettleSeconds, the lists DelayTime later, and
        // the walk to the next spot another kSettleSeconds after that. Each check below falls just
        // before or just after one of these moments.
        run(PickTray::kSettleSeconds - kSlack);
        EXPECT_FALSE(sonAnimator().getBool("tray") || sonAnimator().getBool("OneHandTray"));
        run(2 * kSlack);
        EXPECT_EQ(sonAnimator().getBool("tray"), p.tray);
        EXPECT_EQ(sonAnimator().getBool("OneHandTray"), p.oneHandTray);
        // The pose comes first. The tray on the counter is still showing here and goes with the
        // lists one second later.
        EXPECT_TRUE(tray.DisableObjects[0]->activeSelf());
        run(tray.DelayTime);
        EXPECT_TRUE(tray.EnableObjects[0]->activeSelf());
        EXPECT_FALSE(tray.DisableObjects[0]->activeSelf());
        EXPECT_FALSE(nextSpot.activeSelf());
        run(PickTray::kSettleSeconds);
        EXPECT_TRUE(nextSpot.activeSelf());
        EXPECT_EQ(son->getComponent<game::NavMeshTest>()->Destination.get(), &nextSpot);
        EXPECT_TRUE(walking(*son));
        // Both Next and Next_Dest are filled in, so this shows which of them a step with Player
        // false uses.
        EXPECT_FALSE(next.activeSelf()) << "a member's step never shows the next step";
        EXPECT_TRUE(joystick->activeSelf());
        // The step removes itself after handing on, which shows after one more frame. Nothing
        // below this line may touch tray.
        step();
        EXPECT_FALSE(trayStep) << "a tray step runs once";
        // Puts the son back as he was, standing and outside the volume. The next row builds its
        // volume at the same place, and he has to be seen entering it anew.
        son->getComponent<NavAgent>()->setEnabled(false);
        son->getComponent<game::NavMeshTest>()->setEnabled(false);
        son->setPosition({0.0f, 0.0f, -5.0f});
        physicsSteps(2);
    }
}

TEST_F(Chores, ThePlayersTrayStepHidesTheJoystickAndHandsOnToTheNextStep) {
    auto& tray = spot<PickTray>("Table");
    tray.Character = father;
    tray.Player = true;
    tray.DropTray = true;
    Object& next = inZone("Next step", false);
    tray.Next = &next;
    Object& unused = inZone("Next spot", false);
    tray.Next_Dest = &unused;
    enter();
    // Set before the father walks in, so that the step has a flag to clear. Without it the check
    // for empty hands would pass even if the step did nothing.
    fatherAnimator().setBool("tray", true);

    walkIn(*father);
    // Hidden on entry, before any waiting time has run. It comes back with the hand-on, after the
    // second settling time.
    EXPECT_FALSE(joystick->activeSelf());
    run(PickTray::kSettleSeconds + kSlack);
    EXPECT_FALSE(fatherAnimator().getBool("tray")) << "the tray is down: empty hands";
    EXPECT_FALSE(fatherAnimator().getBool("OneHandTray"));
    run(PickTray::kSettleSeconds);
    EXPECT_TRUE(joystick->activeSelf());
    EXPECT_TRUE(next.activeSelf());
    EXPECT_FALSE(unused.activeSelf()) << "the player's step never uses Next_Dest";
}

// Player is true here but Character is the son, so the flag alone does not let the father in. The
// three checks cover the entry, the pose and the hand-on in turn.
TEST_F(Chores, ATrayStepIgnoresEveryoneButItsCharacter) {
    auto& tray = spot<PickTray>("Mother's Tray");
    tray.Character = son;
    tray.Player = true;
    tray.Next = &inZone("Next step", false);
    enter();
    walkIn(*father);
    run(2.0);
    EXPECT_TRUE(joystick->activeSelf());
    EXPECT_FALSE(fatherAnimator().getBool("tray"));
    EXPECT_FALSE(tray.Next->activeSelf());
}

TEST_F(Chores, TheBreakfastTrayGoesIntoTheFathersHandsAtOnce) {
    auto& serve = spot<ServeBreakfast>("Counter");
    Object& inHands = inZone("Tray in the hands", false);
    Object& onCounter = inZone("Tray on the counter");
    Object& marker = inZone("Counter marker");
    Object& next = inZone("To the table", false);
    serve.EnableTray = &inHands;
    serve.DisbaleTray = &onCounter;
    serve.ItemOff = &marker;
    serve.Next = &next;
    Ref<Object> serveStep(serve.object());
    enter();

    // The son comes first and stays inside, so the father's entry is also tried with another body
    // already in the volume.
    walkIn(*son);
    run(0.5);
    EXPECT_FALSE(inHands.activeSelf()) << "only the player's body takes the tray";

    // The step is used up the moment the father takes the tray: read only the scene after it.
    walkIn(*father);
    // No time is run between the entry and these checks: the pose, the trays, the marker and the
    // next step all change during the physics steps of walkIn().
    EXPECT_TRUE(fatherAnimator().getBool("tray"));
    EXPECT_TRUE(inHands.activeSelf());
    EXPECT_FALSE(onCounter.activeSelf());
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_TRUE(next.activeSelf());
    step();
    EXPECT_FALSE(serveStep);
}

class Cleaning : public Chores {
  protected:
    // Unlike spot(), this returns a step that is already in the scene, ready for a body to walk
    // in. Clean is the name of the animator state the cleaner is put into, and the next
    // destination starts hidden so that its showing marks the end of the delay.
    SafaiProgram& cleaningSpot() {
        auto& s = spot<SafaiProgram>("Cleaning Spot");
        s.Player = son;
        s.Clean = "Clean";
        s.DelayTime = 3.0f;
        s.NextDestination = &inZone("Next cleaning spot", false);
        s.Enables = {&inZone("Dust", false)};
        s.Disables = {&inZone("Mess")};
        enter();
        return s;
    }
};

TEST_F(Cleaning, TheCleanerCleansWalksOnAfterTheDelayAndTheSpotResetsFourSecondsLater) {
    SafaiProgram& s = cleaningSpot();
    Object& spotObject = s.object();
    // The son arrives with his walking components on, so that finding them off after the entry
    // proves that the spot stopped him.
    son->getComponent<NavAgent>()->setEnabled(true);
    son->getComponent<game::NavMeshTest>()->setEnabled(true);
    sonAnimator().setBool("walk", true);

    walkIn(*son);
    EXPECT_TRUE(s.Done);
    // The spot switches its own collider off while it is in use and on again when it resets.
    EXPECT_FALSE(spotObject.getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(sonAnimator().isInState("Clean"));
    EXPECT_TRUE(sonAnimator().applyRootMotion());
    EXPECT_FALSE(walking(*son)) << "the cleaner stops to clean";
    EXPECT_TRUE(s.Enables[0]->activeSelf());
    EXPECT_FALSE(s.Disables[0]->activeSelf());

    // Counted from the entry, the checks fall at 2.97 and 3.03 seconds for the walk onwards, then
    // at 6.97 and 7.03 for the reset: 3.03 + 3.94 = 6.97.
    run(3.0 - kSlack);
    EXPECT_FALSE(s.NextDestination->activeSelf());
    EXPECT_TRUE(sonAnimator().isInState("Clean"));
    run(2 * kSlack);
    EXPECT_TRUE(s.NextDestination->activeSelf());
    EXPECT_EQ(son->getComponent<game::NavMeshTest>()->Destination.get(), s.NextDestination.get());
    EXPECT_TRUE(walking(*son));
    EXPECT_FALSE(sonAnimator().applyRootMotion());
    EXPECT_TRUE(spotObject.activeSelf());

    run(4.0 - 2 * kSlack);
    EXPECT_TRUE(spotObject.activeSelf());
    run(2 * kSlack);
    EXPECT_FALSE(spotObject.activeSelf()) << "seven seconds after the entry";
    // The spot is hidden, not destroyed, so s is still valid. Done is false and the collider is on
    // again, which leaves the spot ready for another use.
    EXPECT_FALSE(s.Done);
    EXPECT_TRUE(spotObject.getComponent<BoxCollider>()->enabled());
}

TEST_F(Cleaning, ASpotInUseAndBodiesOfOtherNamesChangeNothing) {
    SafaiProgram& s = cleaningSpot();
    walkIn(*father);
    EXPECT_FALSE(s.Done) << "another name, even the player's";

    walkIn(*son);
    ASSERT_TRUE(s.Done);
    // A second body of the cleaner's name while the spot is in use.
    Object& twin = taggedBody(son->name(), "OtherPlayers");
    animatorOn(twin);
    // The son's entry switched the collider off. With it off the twin could not touch the spot at
    // all, and the test would pass without trying how a spot in use treats a second cleaner.
    s.object().getComponent<BoxCollider>()->setEnabled(true);
    walkIn(twin);
    EXPECT_EQ(s.Player.get(), son);
    EXPECT_FALSE(twin.getComponent<Animator>()->isInState("Clean"));
}

}  // namespace
}  // namespace fd::test
