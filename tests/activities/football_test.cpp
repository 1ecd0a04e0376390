// The football pitch: the pass buttons and their hint while father and ball are on it, and the
// scripted pass there and back.
#include "activities/FootBall.h"
#include "activities/PlayGame.h"
#include "activities_fixture.h"

namespace fd::test {
namespace {

using game::FootBall;
using game::PlayGame;

// Sets up a pitch volume with PlayGame, a ball with FootBall and two child spots mirrored at x =
// -3 and x = 3, then watches them over physics steps and simulated time. PlayGame shows the pass
// buttons while both father and ball are inside and picks the hint by the number of finished
// passes. FootBall's pass methods start a timed sequence of kick, flight, stop and return, which
// the tests read through velocity signs and loose position bounds. The father starts off the
// pitch, so a test that needs him there moves him in first.
class Football : public ActivityScene {
  protected:
    static constexpr vec3 kPitch{0.0f, 1.0f, 10.0f};
    // The height equals the ball's radius of 0.15, so its lowest point starts at y = 0.
    static constexpr vec3 kKickOff{0.0f, 0.15f, 8.0f};

    void SetUp() override {
        playLevel(9);
        placeFather({0.0f, 0.0f, -20.0f});
        // Fetched by index before SetUp adds objects of its own, and hidden so that a test can see
        // the pitch switch it on.
        view = zone().child(0);
        view->setActive(false);

        ball = &inZone("Ball");
        ball->setTag("FootBall");
        ball->setPosition(kKickOff);
        ball->addComponent<SphereCollider>().setRadius(0.15f);
        auto& body = ball->addComponent<Rigidbody>();
        // Mass and drag decide how a pass travels, so the positions and velocities expected below
        // depend on these values.
        body.setMass(2.0f);
        body.setDrag(1.0f);
        foot = &ball->addComponent<FootBall>();
        foot->Player = father;
        foot->kick = "Kick";
        foot->Daughter = &inZone("Daughter spot");
        foot->Daughter->setPosition({-3.0f, 0.0f, 16.0f});
        foot->Son = &inZone("Son spot");
        foot->Son->setPosition({3.0f, 0.0f, 16.0f});
        foot->Ins = &inZone("Line").addComponent<Text>();
        controls = &inZone("Pass Buttons", false);

        // The kick-off spot at z = 8 lies inside this volume and the father's start at z = -20
        // outside it, so his arrival alone is enough to bring up the buttons.
        Object& pitch = volume("Pitch", kPitch, {20.0f, 2.0f, 20.0f});
        game = &pitch.addComponent<PlayGame>();
        game->Controls = controls;
        game->ft = foot;
        world.enterScene(pitch);
        step();
    }
    std::string line() const { return foot->Ins->text(); }

    Object* view = nullptr;
    Object* ball = nullptr;
    Object* controls = nullptr;
    FootBall* foot = nullptr;
    PlayGame* game = nullptr;
};

TEST_F(Football, TheHintNamesTheChildForEachPass) {
    const char* daughter = "Pass the Ball to Your Daughter";
    const char* son = "Pass the Ball to Your Son";
    // The index is the number of finished passes. The order is not a plain alternation: 1 and 2
    // both name the son, and from 6 on the hint stays with him.
    const char* expected[] = {daughter, son, son, daughter, son, daughter, son, son, son};
    for (int passes = 0; passes < 9; ++passes)
        EXPECT_STREQ(PlayGame::lineFor(passes), expected[passes]) << passes << " passes";
}

TEST_F(Football, ThePassButtonsShowWhileFatherAndBallAreOnThePitch) {
    EXPECT_FALSE(controls->activeSelf());
    placeFather({0.0f, 0.0f, 6.0f});
    physicsSteps(2);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_EQ(line(), "Pass the Ball to Your Daughter");
    EXPECT_FALSE(gm->MainCamera->activeSelf()) << "the zone's view takes over";
    EXPECT_TRUE(view->activeSelf());
    EXPECT_FALSE(minimapShown());
    EXPECT_FALSE(fatherAnimator().applyRootMotion()) << "the kick plays on the spot";

    // A kinematic body is not moved by gravity or leftover speed, so the ball stays exactly where
    // the test puts it.
    ball->getComponent<Rigidbody>()->setKinematic(true);
    ball->setPosition({40.0f, 0.15f, 40.0f});
    physicsSteps(2);
    EXPECT_FALSE(controls->activeSelf()) << "the ball rolled off the pitch";
    ball->setPosition(kKickOff);
    physicsSteps(2);
    EXPECT_TRUE(controls->activeSelf());

    placeFather({0.0f, 0.0f, -20.0f});
    physicsSteps(2);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_FALSE(gm->MainCamera->activeSelf()) << "leaving does not give the follow camera back";
}

TEST_F(Football, APassGoesToTheChildAndBackAndCountsWhenTheBallArrives) {
    placeFather({0.0f, 0.0f, 6.0f});
    physicsSteps(2);
    Rigidbody& body = *ball->getComponent<Rigidbody>();
    foot->FatherToDaughter();
    run(1.05);
    EXPECT_TRUE(fatherAnimator().isInState("Kick"));
    run(1.4);
    EXPECT_LT(body.velocity().x, 0.0f) << "towards the daughter, at negative x";
    EXPECT_GT(body.velocity().z, 0.0f) << "forward, along the world axis";
    // The waits so far add up to 1.05 + 1.4 + 3.9 = 6.35 s, just before the arrival; the next 0.1
    // s leads to 6.45 s, just after it.
    run(3.9);
    EXPECT_EQ(foot->count, 0);
    EXPECT_EQ(line(), "Pass the Ball to Your Daughter") << "not at the press";
    run(0.1);
    EXPECT_EQ(foot->count, 1) << "6.4 seconds after the press";
    EXPECT_TRUE(body.isKinematic());
    // The count changes first and the hint follows it, so a frame has to pass before the text is
    // read.
    step();
    EXPECT_EQ(line(), "Pass the Ball to Your Son");
    vec3 atDaughter = ball->position();
    EXPECT_LT(atDaughter.x, kKickOff.x - 1.0f);
    EXPECT_GT(atDaughter.z, kKickOff.z + 3.0f);
    run(0.2);
    EXPECT_FALSE(body.isKinematic());
    run(0.85);
    EXPECT_GT(body.velocity().x, 0.0f) << "the return pass mirrors the way out";
    EXPECT_LT(body.velocity().z, 0.0f);
    run(4.0);
    EXPECT_TRUE(body.isKinematic());
    run(0.25);
    // The ball is held still and then let go again, as at the daughter's end, which leaves it free
    // for the next pass.
    EXPECT_FALSE(body.isKinematic());
    EXPECT_LT(glm::length(ball->position() - kKickOff), 1.5f) << "back at the father's feet";

    foot->FatherToSon();
    // The same moment as in the first pass, 1.05 + 1.4 s after the press, when the ball is in
    // flight.
    run(2.45);
    EXPECT_GT(body.velocity().x, 0.0f) << "towards the son, at positive x";
}

}  // namespace
}  // namespace fd::test
