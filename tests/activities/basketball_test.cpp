// The basketball throw cycle on a small court with real physics: the stages and their lists,
// the two presses, the power steps, and throws that score or miss.
#include "activities/BasketBallPlay.h"
#include "activities/BasketBallTrigger.h"
#include "activities_fixture.h"
#include "level/Win_Loose.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"

namespace fd::test {
namespace {

using game::BasketBallPlay;
using game::BasketBallTrigger;
using game::Win_Loose;

// The court as the park levels lay it out: the ball held 1.5 up and half a unit in front of
// the thrower, the marker's path 4.4 further on at the ball's height, the ring 4.8 on and
// 3.05 up with the counting volume just under it.
constexpr vec3 kBallStart{0.0f, 1.5f, 0.5f};
constexpr vec3 kMarkerCentre{0.0f, 1.5f, 4.9f};
// The centre of the counting volume, not of the ring: 2.95 is 0.1 below the ring's 3.05.
constexpr vec3 kRing{0.0f, 2.95f, 5.3f};
// The launch test divides by this mass to get the expected speeds, so changing it also shifts
// which throws score.
constexpr float kBallMass = 0.8f;
constexpr float kBallDrag = 0.05f;

class Basketball : public ActivityScene {
  protected:
    void SetUp() override {
        playLevel(8);
        // Far from the throwing spot at z -6, so that building the scene does not start a throw.
        placeFather({0.0f, 0.0f, -20.0f});

        ball = &inZone("Ball");
        ball->setTag("Ball");
        // Deliberately not kBallStart: the tests can then see that the preparation moved the ball.
        // Kinematic keeps it lying here until then.
        ball->setPosition({3.0f, 0.2f, 0.0f});
        ball->addComponent<SphereCollider>().setRadius(0.12f);
        auto& body = ball->addComponent<Rigidbody>();
        body.setMass(kBallMass);
        body.setDrag(kBallDrag);
        body.setKinematic(true);

        marker = &inZone("Marker");
        marker->setPosition(kMarkerCentre);
        animatorOn(*marker);
        Object& start = inZone("Ball Position");
        start.setPosition(kBallStart);
        button = &inZone("Throw").addComponent<Button>();
        gauge = &inZone("Gauge").addComponent<Slider>();

        Object& ringObject = volume("Ring", kRing, {0.5f, 0.1f, 0.5f});
        hoop = &ringObject.addComponent<Win_Loose>();
        hoop->Win = true;
        hoop->CountText = &inZone("Count").addComponent<Text>();
        world.enterScene(ringObject);

        Object& spot = inZone("Throw Cycle");
        play = &spot.addComponent<BasketBallPlay>();
        play->Ball = ball;
        play->target = marker;
        play->BallPosition = &start;
        play->Btn = button;
        play->slide = gauge;
        play->temp = hoop;
        play->Anim = "Throw";
        // Each stage's list shows its own panel, and stages 1 and 2 also hide the panel before
        // them, so the visible panel tells which list ran last.
        for (int i = 0; i < 3; ++i) {
            stageShown.push_back(&inZone("Stage " + std::to_string(i) + " panel", false));
            play->ED.push_back({{stageShown.back()}, {}});
        }
        play->ED[1].DisableObjects = {stageShown[0]};
        play->ED[2].DisableObjects = {stageShown[1]};

        Object& trigger = volume("Throwing Spot", {0.0f, 1.0f, -6.0f});
        spotTrigger = &trigger.addComponent<BasketBallTrigger>();
        spotTrigger->BBP = play;
        world.enterScene(trigger);
        step();
    }

    // The father walks onto the spot; the throw is ready once the fade has covered the screen.
    void stepOnTheSpot() {
        // Two physics steps let the trigger notice him; he then leaves at once, so he cannot set
        // it off again. The run is just longer than the fade.
        placeFather({0.0f, 0.0f, -6.0f});
        physicsSteps(2);
        placeFather({0.0f, 0.0f, -20.0f});
        run(1.05);
    }
    // The first press of a throw. The marker must be in place before the click, which reads its
    // position; markerX is the sideways offset from the centre of its path.
    void aim(float markerX) {
        marker->setPosition(kMarkerCentre + vec3(markerX, 0.0f, 0.0f));
        button->click();
    }
    // The second press. The gauge is set first because the click turns its value into the force.
    void power(float value) {
        gauge->setValue(value);
        button->click();
    }
    // One whole throw from a prepared stage; returns whether the hoop counted it.
    bool throwBall(float markerX, float gaugeValue) {
        // Compares with the count before the throw, since baskets add up over a test.
        int before = hoop->winCount;
        aim(markerX);
        power(gaugeValue);
        run(2.5);
        return hoop->winCount > before;
    }
    Rigidbody& ballBody() { return *ball->getComponent<Rigidbody>(); }

    Object* ball = nullptr;
    Object* marker = nullptr;
    Button* button = nullptr;
    Slider* gauge = nullptr;
    Win_Loose* hoop = nullptr;
    BasketBallPlay* play = nullptr;
    BasketBallTrigger* spotTrigger = nullptr;
    std::vector<Object*> stageShown;
};

TEST_F(Basketball, TheSpotPreparesAThrowAfterTheFadeAndThePressesGoThroughTheStages) {
    EXPECT_EQ(play->count, 0);
    placeFather({0.0f, 0.0f, -6.0f});
    physicsSteps(2);
    // He is gone before the fade ends, and the preparation must still finish without him.
    placeFather({0.0f, 0.0f, -20.0f});
    EXPECT_TRUE(gm->f_Image->object().activeInHierarchy()) << "the screen fades";
    EXPECT_EQ(play->count, 0) << "nothing changes before the screen is covered";
    run(1.05);
    EXPECT_EQ(play->count, 1);
    EXPECT_TRUE(fatherAnimator().getBool("tray"));
    EXPECT_EQ(ball->position(), kBallStart);
    EXPECT_FALSE(ballBody().isKinematic());
    EXPECT_FALSE(ballBody().useGravity());
    EXPECT_TRUE(marker->getComponent<Animator>()->enabled());
    EXPECT_TRUE(stageShown[0]->activeSelf());

    aim(0.5f);
    EXPECT_EQ(play->count, 2);
    EXPECT_FALSE(marker->getComponent<Animator>()->enabled()) << "the marker stops at the press";
    // The aim runs from the ball to the stopped marker: (0.5, 1.5, 4.9) less (0, 1.5, 0.5) gives
    // (0.5, 0, 4.4).
    EXPECT_EQ(play->raycastDir, kMarkerCentre + vec3(0.5f, 0.0f, 0.0f) - kBallStart);
    EXPECT_TRUE(stageShown[1]->activeSelf());
    EXPECT_FALSE(stageShown[0]->activeSelf());

    power(0.9f);
    EXPECT_FALSE(button->object().activeSelf()) << "hidden until a stage list shows it again";
    EXPECT_FALSE(fatherAnimator().getBool("tray"));
    EXPECT_TRUE(fatherAnimator().isInState("Throw"));
    EXPECT_TRUE(ballBody().useGravity());
    EXPECT_TRUE(stageShown[2]->activeSelf());
    // No list in this fixture shows the button again, so the test does it by hand to make a third
    // press possible.
    button->object().setActive(true);
    button->click();
    EXPECT_EQ(play->count, 2) << "a third press does nothing: the power press removed itself";

    // Four seconds after the power press the cycle restarts with count 0, and a fade later the
    // count is 1 again.
    run(4.0);
    EXPECT_EQ(play->count, 0);
    EXPECT_TRUE(ballBody().isKinematic()) << "the ball waits where it lies";
    run(1.05);
    EXPECT_EQ(play->count, 1) << "the next throw is prepared";
    EXPECT_EQ(ball->position(), kBallStart);
    aim(0.0f);
    EXPECT_EQ(play->count, 2) << "one press per stage: the old click went with the restart";
}

TEST_F(Basketball, TheGaugeGivesThreePowerSteps) {
    struct Case {
        float gauge;
        float power;
    };
    // The pairs sit on both sides of each limit: 0.39 still gives 20 while 0.4 gives 30, and 0.79
    // gives 30 while 0.8 gives 34.
    for (Case c : {Case{0.0f, 20.0f},
                   {0.39f, 20.0f},
                   {0.4f, 30.0f},
                   {0.79f, 30.0f},
                   {0.8f, 34.0f},
                   {1.0f, 34.0f}}) {
        EXPECT_EQ(BasketBallPlay::powerFor(c.gauge), c.power) << "gauge " << c.gauge;
    }
    // The second half checks that a real press stores the same step in AppliedForce.
    stepOnTheSpot();
    aim(0.0f);
    power(0.4f);
    EXPECT_EQ(play->AppliedForce, 30.0f);
}

// The aim vector is not normalised: a marker twice as far gives twice the aim, the same lift.
TEST_F(Basketball, TheAimForceGrowsWithTheMarkersDistanceAndTheLiftStaysTheSame) {
    auto launch = [&](float distance) {
        stepOnTheSpot();
        marker->setPosition(kBallStart + vec3(0.0f, 0.0f, distance));
        button->click();
        power(0.9f);
        // One step only, so the velocity is what the launch force gave, before flight changes it
        // much.
        physicsSteps();
        vec3 v = ballBody().velocity();
        // Outlasts the four seconds to the restart and the fade after it, so the next launch does
        // not begin in mid-cycle.
        run(5.1);
        return v;
    };
    vec3 near = launch(2.0f);
    vec3 far = launch(4.0f);
    float step = Time::kFixedStep;
    // Aim length times power times step over mass: 2 * 34 / 0.8 is 85 steps' worth of speed, and
    // 170 for the far marker.
    EXPECT_NEAR(near.z, 2.0f * 34.0f * step / kBallMass, 0.05f);
    EXPECT_NEAR(far.z, 2.0f * near.z, 0.05f);
    EXPECT_NEAR(far.y, near.y, 0.01f);
    // The lift is 300 whatever the aim, so 300 / 0.8 is 375 times the step; the wider tolerance
    // leaves room for gravity, already on during that step.
    EXPECT_NEAR(near.y, 300.0f * step / kBallMass, 0.3f);
}

// The court is tuned so that the aim and the power both have to be right.
TEST_F(Basketball, AWellTimedThrowScoresAndABadlyTimedOneMisses) {
    struct Case {
        const char* what;
        float markerX;
        float gauge;
        bool scores;
    };
    // Two of these throws score. Keep the total below five, because the fifth basket ends the
    // cycle and later cases would have no throw prepared.
    for (Case c : {Case{"on the ring at full power", 0.0f, 0.9f, true},
                   {"a little off centre at full power", 0.2f, 1.0f, true},
                   {"on the ring at middle power", 0.0f, 0.6f, false},
                   {"on the ring at low power", 0.0f, 0.2f, false},
                   {"wide of the ring", 0.6f, 0.9f, false},
                   {"far wide of the ring", -1.2f, 0.9f, false}}) {
        SCOPED_TRACE(c.what);
        // Only the first case needs the spot: the 2.5 seconds in throwBall and the 2.6 below cover
        // the restart and its fade.
        if (play->count != 1) stepOnTheSpot();
        EXPECT_EQ(throwBall(c.markerX, c.gauge), c.scores);
        run(2.6);  // the next throw is prepared
    }
}

TEST_F(Basketball, TheFifthBasketEndsTheCycleEvenWhenItDropsInDuringTheNextPreparation) {
    Canvas& controls = inZone("Throw Controls").addComponent<Canvas>();
    stepOnTheSpot();
    for (int basket = 1; basket <= 4; ++basket) {
        // Asserts rather than expects, as the rest of the test makes sense only with exactly four
        // baskets.
        ASSERT_TRUE(throwBall(0.0f, 0.9f)) << "basket " << basket;
        run(2.6);
        ASSERT_EQ(play->count, 1) << "after basket " << basket << " the next throw is ready";
    }
    // The fifth ball is held back until the restart check has found four and started the
    // next preparation; then it drops in.
    aim(0.0f);
    power(0.9f);
    // Freezing the ball right after the press keeps it from scoring, so the restart check still
    // sees four.
    ballBody().setKinematic(true);
    run(4.05);
    EXPECT_EQ(play->count, 0);
    EXPECT_EQ(hoop->winCount, 4);
    ballBody().setKinematic(false);
    // Dropped from rest half a unit above the counting volume's centre, it needs about 0.32
    // seconds to fall there, within the 0.5 run below.
    ball->setPosition(kRing + vec3(0.0f, 0.5f, 0.0f));
    ballBody().setVelocity(vec3(0.0f));
    run(0.5);
    EXPECT_EQ(hoop->winCount, 5);
    EXPECT_TRUE(successStarted()) << "the hoop completes the level";
    // With the 4.05 and 0.5 already run this makes 5.15 seconds since the press, past the end of
    // the fade.
    run(0.6);
    EXPECT_EQ(play->count, 1) << "the preparation already under way still finishes";
    EXPECT_FALSE(controls.enabled()) << "its button and the count stay off the success panel";
    aim(0.0f);
    power(0.9f);
    // The same span that prepared a new throw before; with five baskets counted the restart check
    // now starts none.
    run(4.05);
    run(1.1);
    EXPECT_EQ(play->count, 0) << "after five baskets no throw is prepared";
}

TEST_F(Basketball, OnlyThePlayerStartsAThrowAndTheSpotsOwnFadeRemovesIt) {
    // Stands right on the spot but lacks the player's tag; the wait is longer than a fade, so a
    // wrongly started throw would show in the count.
    Object& stranger = taggedBody("Stranger", "Ball", {0.0f, 1.0f, -6.0f});
    physicsSteps(2);
    run(1.1);
    EXPECT_EQ(play->count, 0);
    world.destroy(stranger);

    Object& shown = inZone("Shown", false);
    spotTrigger->EnableObjects = {&shown};
    spotTrigger->DisableObject = {marker};
    // Taken before the routine runs, because the spot removes itself: the Ref then tests false,
    // where a plain reference would dangle.
    Ref<Object> spot = spotTrigger->object();
    // Started directly, without the father on the spot, so that only the trigger's own routine is
    // tested.
    spotTrigger->startRoutine(spotTrigger->FadeToThrow());
    EXPECT_TRUE(gm->f_Image->object().activeInHierarchy());
    run(1.05);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(spot);
}

}  // namespace
}  // namespace fd::test
