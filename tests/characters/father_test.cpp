// The father on foot: stick, sprint, jump and the animator rows; the turn slider; the sprint
// button.
#include <glm/geometric.hpp>

#include "characters/PlayerRotate.h"
#include "characters/Sprint.h"
#include "characters_fixture.h"
#include "platform/anim/clip_player.h"
#include "platform/ui/scroll_bar.h"

namespace fd::test {
namespace {

using game::PlayerAnimationC;
using game::PlayerInputControllerC;
using game::PlayerMove;

// Feeds the father stick and button input and compares the distance he covers, his sprint state
// and his animator parameters with expected values; the turn slider and sprint button are driven
// directly. Most tests first let him settle for some frames, then set the pad, which keeps its
// values until changed, and let time run. Ground speed is measured between two positions with
// height left out, so falling or settling does not count. A frame is a sixtieth of a second, and
// some checks depend on how many frames pass between input and reading.
float groundSpeed(vec3 from, vec3 to, double seconds) {
    return glm::length(vec3(to.x - from.x, 0.0f, to.z - from.z)) / static_cast<float>(seconds);
}

struct StickRow {
    const char* name;
    int level;
    float vertical;
    bool sprintPressed;
    bool walk, run;
    float animatorSpeed;
    // A length, so never negative: backing up at -0.5 is expected as 3.0, the same as going
    // forward at 0.5.
    float speed;  // ground speed at that stick value
};

class FatherStick : public CharactersTest, public ::testing::WithParamInterface<StickRow> {};

TEST_P(FatherStick, MovesAndAnimatesByTheRow) {
    const StickRow& row = GetParam();
    manager(row.level);
    ground();
    Object& dad = father();
    auto& animator = *dad.getComponent<Animator>();
    step(10);  // settle on the ground

    pad().setAxis(Axis::Vertical, row.vertical);
    if (row.sprintPressed) pad().setButton(InputButton::Sprint, true);
    step(2);  // the press turns sprint on; its speed counts from the next frame
    vec3 from = dad.position();
    run(1.0);
    vec3 to = dad.position();

    EXPECT_EQ(animator.getBool("walk"), row.walk);
    EXPECT_EQ(animator.getBool("run"), row.run);
    EXPECT_FLOAT_EQ(animator.speed(), row.animatorSpeed);
    EXPECT_NEAR(groundSpeed(from, to, 1.0), row.speed, 0.15f);
    EXPECT_EQ(dad.getComponent<PlayerInputControllerC>()->sprint, row.sprintPressed);
}

// Speed is the stick value times 6, or times 12 in a sprint: 0.9 gives 5.4 and 0.005 gives 0.03.
// He therefore moves in the 0.9 and near-zero rows although neither parameter is set. Sprinting
// shows as a walk played at 1.5 in levels 0 and 17, but as a run at normal speed in level 20.
INSTANTIATE_TEST_SUITE_P(
    Rows, FatherStick,
    ::testing::Values(StickRow{"FullForwardWalks", 0, 1.0f, false, true, false, 1.0f, 6.0f},
                      StickRow{"SprintWalksFaster", 0, 1.0f, true, true, false, 1.5f, 12.0f},
                      StickRow{"SprintInLevel17", 17, 1.0f, true, true, false, 1.5f, 12.0f},
                      StickRow{"SprintRunsInLevel20", 20, 1.0f, true, false, true, 1.0f, 12.0f},
                      StickRow{"HalfForwardWalks", 0, 0.5f, false, true, false, 1.0f, 3.0f},
                      StickRow{"ExactlyPointNineIsNeither", 0, 0.9f, false, false, false, 1.0f,
                               5.4f},
                      StickRow{"NearZeroIsIdle", 0, 0.005f, false, false, false, 1.0f, 0.03f},
                      StickRow{"BackingUpWalks", 0, -0.5f, false, true, false, 1.0f, 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Each axis gives 6 by itself, so both together give √(6² + 6²) ≈ 8.49. Input cut back to length 1
// would give 6 and fail.
TEST_F(CharactersTest, FullDiagonalIsNotNormalised) {
    manager(0);
    ground();
    Object& dad = father();
    step(10);
    pad().setAxis(Axis::Vertical, 1.0f);
    pad().setAxis(Axis::Horizontal, 1.0f);
    step();
    vec3 from = dad.position();
    run(1.0);
    EXPECT_NEAR(groundSpeed(from, dad.position(), 1.0), 8.49f, 0.15f);
}

TEST_F(CharactersTest, SprintStopsWhenTheStickComesBack) {
    manager(0);
    ground();
    Object& dad = father();
    auto& input = *dad.getComponent<PlayerInputControllerC>();
    auto& move = *dad.getComponent<PlayerMove>();
    step(5);
    pad().setAxis(Axis::Vertical, 1.0f);
    pad().setButton(InputButton::Sprint, true);
    step(2);
    // Stops the test here if the sprint never began, as the later drop to 6 would then prove
    // nothing.
    ASSERT_FLOAT_EQ(move.speed, 12.0f);

    // The sprint button stays pressed. Only the stick changes, so this also shows that a held
    // button does not keep the sprint going.
    pad().setAxis(Axis::Vertical, 0.0f);
    step();
    EXPECT_FALSE(input.sprint);
    EXPECT_FLOAT_EQ(move.speed, 6.0f);
}

TEST_F(CharactersTest, JumpHeldJumpsAgainAtEveryLanding) {
    manager(0);
    ground();
    Object& dad = father();
    step(10);
    pad().setButton(InputButton::Jump, true);
    int takeOffs = 0;
    // He has had 10 frames to settle, so the first jump counts as a take-off as well.
    bool wasGrounded = true;
    float highest = 0.0f;
    for (int i = 0; i < 180; ++i) {  // 3 s: a jump of speed 8 under gravity 20 lasts 0.8 s
        step();
        bool grounded = dad.getComponent<CharacterMover>()->isGrounded();
        if (wasGrounded && !grounded) ++takeOffs;
        wasGrounded = grounded;
        highest = std::max(highest, dad.position().y);
    }
    // 3 s / 0.8 s is 3.75, so at least three take-offs fit even with a few frames spent on the
    // ground between jumps.
    EXPECT_GE(takeOffs, 3);
    // 64 / 40 = 1.6 units. The tolerance takes in his small starting height and the error of
    // moving in whole frames.
    EXPECT_NEAR(highest, 8.0f * 8.0f / (2.0f * 20.0f), 0.25f);  // v² / 2g
}

TEST_F(CharactersTest, PausedAnimationKeepsItsParameters) {
    manager(0);
    ground();
    Object& dad = father();
    step(5);
    pad().setAxis(Axis::Vertical, 0.5f);
    step(2);
    ASSERT_TRUE(param(dad, "walk"));
    world.time().setScale(0.0f);
    // At normal time a centred stick would clear "walk". That it stays set shows the parameters
    // are not updated while the time scale is 0.
    pad().setAxis(Axis::Vertical, 0.0f);
    step(5);
    EXPECT_TRUE(param(dad, "walk"));
}

TEST_F(CharactersTest, InTheAirTheAnimatorShowsNoWalk) {
    manager(0);
    Object& dad = father(vec3(0.0f, 30.0f, 0.0f));  // no ground: he falls
    // The same half stick sets "walk" on the ground, so being in the air is what makes the
    // difference here.
    pad().setAxis(Axis::Vertical, 0.5f);
    step(5);
    EXPECT_FALSE(param(dad, "walk"));
    EXPECT_LT(dad.position().y, 30.0f);
}

// Written as the scene file would have it, so the fields' names are checked too.
TEST_F(CharactersTest, ClipModeIdlesWhenBackingUp) {
    manager(0);
    ground();
    // Registered before the scene text is loaded, because the ClipPlayer in it refers to "family"
    // by name.
    engine.assets().add<AnimatorController>("family", familyController());
    // With b_Animator false the animation component works on the ClipPlayer, using the clip names
    // given here; this object has no Animator at all.
    LoadResult loaded = engine.scenes().instantiateText(R"({"objects": [{
        "id": "father", "name": "Father", "tag": "Player", "position": [0, 0.05, 0],
        "components": [
          {"type": "CharacterMover", "center": [0, 1, 0]},
          {"type": "ClipPlayer", "clips": "family", "clip": "Idle"},
          {"type": "PlayerMove"},
          {"type": "PlayerInputControllerC"},
          {"type": "PlayerAnimationC", "b_Animator": false, "idle": "Idle", "walk": "Walk",
           "run": "Run", "runMaxAnimationSpeed": 1.25}
        ]}]})");
    // Reports every load error, such as a field name that is not recognised, without stopping at
    // the first.
    for (auto& e : loaded.errors)
        ADD_FAILURE() << e.text();
    auto* clips = world.findByType<ClipPlayer>();
    ASSERT_NE(clips, nullptr);
    struct Case {
        float vertical;
        const char* clip;
    };
    // Walk comes first, so the Idle expected next needs a real change of clip. Backing up differs
    // from the animator rows above, where -0.5 sets "walk".
    for (Case c : {Case{0.5f, "Walk"}, Case{-0.5f, "Idle"}, Case{0.0f, "Idle"}}) {
        pad().setAxis(Axis::Vertical, c.vertical);
        // A second gives the blend between clips time to finish, so the expected clip carries
        // nearly all the weight.
        run(1.0);
        EXPECT_GT(clips->weightOf(c.clip), 0.9f) << c.vertical;
    }
    // The run clip has its speed set from runMaxAnimationSpeed even though he never runs in this
    // test.
    EXPECT_FLOAT_EQ(clips->speedOf("Run"), 1.25f);
}

struct SliderCase {
    float value;
    float degreesPerSecond;
};

// Only the side of the middle counts, not the distance from it: 0.2 and 0.0 both turn him at -50
// degrees a second, and 0.5 leaves him still.
TEST_F(CharactersTest, TurnSliderTurnsAtOneRateEitherWay) {
    Object& dad = world.createObject("Father");
    Object& slider = detached("TurnSlider");
    slider.addComponent<ScrollBar>();
    slider.addComponent<game::PlayerRotate>().CurrentPlayer = &dad;
    enter(slider);
    auto& bar = *slider.getComponent<ScrollBar>();
    for (SliderCase c : {SliderCase{0.2f, -50.0f}, SliderCase{0.0f, -50.0f},
                         SliderCase{0.8f, 50.0f}, SliderCase{0.5f, 0.0f}}) {
        // Every case starts from 180, so a turn of 50 either way ends at 130 or 230, well clear of
        // the jump between 360 and 0.
        dad.setEulerAngles(vec3(0.0f, 180.0f, 0.0f));
        bar.setValue(c.value);
        run(1.0);
        EXPECT_NEAR(wrapAngle(dad.eulerAngles().y - 180.0f), c.degreesPerSecond, 1.0f) << c.value;
    }
    bar.setValue(0.1f);
    // Takes the bar from 0.1 back to 0.5, the value at which he does not turn.
    slider.getComponent<game::PlayerRotate>()->abc();
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
}

TEST_F(CharactersTest, SprintButtonInLevel17ShowsTheRunWhileHeld) {
    GameManager& gm = manager(17);
    ground();
    Object& dad = father();
    gm.Player = &dad;
    auto& button = world.createObject("SprintButton").addComponent<game::Sprint>();
    auto& input = *dad.getComponent<PlayerInputControllerC>();
    step();

    // The animation component resets the parameters every frame, so read them right away.
    button.OnPress();
    EXPECT_TRUE(input.sprint);
    EXPECT_TRUE(param(dad, "run"));
    // No frame passes between press and release, so the sprint speed is put in by hand; the 6 read
    // below must then come from OnRelease().
    dad.getComponent<PlayerMove>()->speed = 12.0f;
    button.OnRelease();
    EXPECT_FALSE(input.sprint);
    EXPECT_FALSE(param(dad, "run"));
    EXPECT_FLOAT_EQ(dad.getComponent<PlayerMove>()->speed, 6.0f);
}

TEST_F(CharactersTest, SprintButtonWhileStandingIsCancelledNextFrame) {
    GameManager& gm = manager(0);
    ground();
    Object& dad = father();
    gm.Player = &dad;
    auto& button = world.createObject("SprintButton").addComponent<game::Sprint>();
    step(5);
    button.OnPress();
    EXPECT_FALSE(param(dad, "run"));  // only level 17 shows it from the button
    // The stick is at rest, so the sprint the button turned on is dropped on the very next frame,
    // and the speed is 6.
    step();
    EXPECT_FALSE(dad.getComponent<PlayerInputControllerC>()->sprint);
    EXPECT_FLOAT_EQ(dad.getComponent<PlayerMove>()->speed, 6.0f);
}

TEST_F(CharactersTest, OnFootComponentsAreTakenAndGivenBackTogether) {
    manager(0);
    ground();
    Object& dad = father();
    step(5);
    pad().setAxis(Axis::Vertical, 1.0f);
    step(2);
    ASSERT_TRUE(param(dad, "walk"));

    game::takeFatherControl(dad);
    // The stick stays fully forward from here to the end. He must stand still for 30 frames in
    // spite of it, and later moves off without new input.
    vec3 held = dad.position();
    step(30);
    EXPECT_FALSE(dad.getComponent<PlayerMove>()->enabled());
    EXPECT_FALSE(dad.getComponent<PlayerInputControllerC>()->enabled());
    EXPECT_FALSE(dad.getComponent<PlayerAnimationC>()->enabled());
    EXPECT_NEAR(glm::distance(dad.position(), held), 0.0f, 1e-3f);
    EXPECT_TRUE(param(dad, "walk"));  // not reset while taken over

    game::giveFatherControl(dad);
    // Ten frames at 6 units a second make about 1 unit, so 0.5 is passed only if he is really
    // walking again.
    step(10);
    EXPECT_GT(glm::distance(dad.position(), held), 0.5f);
}

}  // namespace
}  // namespace fd::test
