// The follow camera: its heading per level, drag orbit and pitch limits, turning the father
// while he moves, the pull-in in front of walls, the rise over a wall close behind him, and
// hiding him when it must still come too close.
#include <glm/geometric.hpp>

#include "characters/RPGCamera.h"
#include "characters_fixture.h"
#include "platform/render/mesh_renderer.h"

namespace fd::test {
namespace {

using game::RPGCamera;

class FollowCamera : public CharactersTest {
  protected:
    // A camera following `target`, with every level's heading at 0 but `level`'s.
    RPGCamera& camera(Object& target, int level, float heading) {
        Object& o = detached("MainCamera");
        auto& cam = o.addComponent<RPGCamera>();
        cam.target = &target;
        cam.LevelRotation.assign(40, 0.0f);
        cam.LevelRotation[level] = heading;
        enter(o);
        return cam;
    }
    vec3 look(const RPGCamera& cam) { return cam.object().forward(); }
};

TEST_F(FollowCamera, StartsAtTheLevelsHeadingBehindAndAboveTheTarget) {
    manager(7);
    Object& dad = world.createObject("Father");
    dad.setPosition(vec3(3.0f, 0.0f, 2.0f));
    RPGCamera& cam = camera(dad, 7, 90.0f);
    step();
    EXPECT_NEAR(cam.heading(), 90.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(look(cam), vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    // 4 behind along the view, shifted sideways by -0.15 × 4, 1.2 up.
    vec3 expected = dad.position() + vec3(-4.0f, 1.2f, -0.6f);
    EXPECT_NEAR(glm::distance(cam.object().position(), expected), 0.0f, 1e-3f);
}

// The game manager reads the stored level when it starts, after the camera has loaded.
TEST_F(FollowCamera, TakesTheHeadingOfTheLevelTheManagerReadsLater) {
    GameManager& gm = manager(0);
    Object& dad = world.createObject("Father");
    RPGCamera& cam = camera(dad, 7, 45.0f);
    gm.Level = 7;
    step();
    EXPECT_NEAR(cam.heading(), 45.0f, 1e-4f);
}

TEST_F(FollowCamera, ALevelWithoutAnEntryKeepsHeadingZeroAndSaysSo) {
    manager(12);
    Object& dad = world.createObject("Father");
    Object& o = detached("MainCamera");
    auto& cam = o.addComponent<RPGCamera>();
    cam.target = &dad;
    cam.LevelRotation = {30.0f};
    enter(o);
    step();
    EXPECT_FLOAT_EQ(cam.heading(), 0.0f);
    EXPECT_TRUE(logs.contains(log::Level::Error, "LevelRotation"));
}

TEST_F(FollowCamera, PitchHoldsAtItsLimits) {
    manager(0);
    Object& dad = world.createObject("Father");
    RPGCamera& cam = camera(dad, 0, 0.0f);
    pad().setAxis(Axis::MouseY, -1.0f);  // y grows by 120 × 0.02 = 2.4 a frame
    step(60);
    EXPECT_FLOAT_EQ(cam.pitch(), 70.0f);
    pad().setAxis(Axis::MouseY, 1.0f);
    step(60);
    EXPECT_FLOAT_EQ(cam.pitch(), -10.0f);
}

TEST_F(FollowCamera, DragOrbitsWithoutTurningTheFatherUntilTheStickMoves) {
    manager(0);
    Object& dad = world.createObject("Father");
    RPGCamera& cam = camera(dad, 0, 0.0f);
    step();
    pad().setAxis(Axis::MouseX, 0.2f);  // 250 × 0.02 × 0.2 = 1 degree a frame
    step(30);
    pad().setAxis(Axis::MouseX, 0.0f);
    EXPECT_NEAR(cam.heading(), 30.0f, 1e-3f);
    EXPECT_NEAR(dad.eulerAngles().y, 0.0f, 1e-3f);

    pad().setAxis(Axis::Horizontal, 0.3f);
    step();
    EXPECT_NEAR(dad.eulerAngles().y, 30.0f, 1e-3f);
}

struct BlockerCase {
    const char* tag;
    float cameraZ;
};

class FollowCameraBlocked : public FollowCamera,
                            public ::testing::WithParamInterface<BlockerCase> {};

// Heading 0 puts the camera 4 units behind the father (negative z); a slab stands 2 behind.
TEST_P(FollowCameraBlocked, OnlyAWallTaggedWallPullsTheCameraIn) {
    manager(0);
    Object& dad = world.createObject("Father");
    wall(vec3(0.0f, 1.0f, -2.0f), vec3(6.0f, 4.0f, 0.2f), GetParam().tag);
    RPGCamera& cam = camera(dad, 0, 0.0f);
    step(2);
    EXPECT_NEAR(cam.object().position().z, GetParam().cameraZ, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Blockers, FollowCameraBlocked,
                         ::testing::Values(BlockerCase{"Wall", -1.9f + 0.1f},
                                           BlockerCase{"Untagged", -4.0f}),
                         [](const auto& info) { return std::string(info.param.tag); });

// People and props in the line do not hide the wall behind them from the pull-in.
TEST_F(FollowCamera, PullsInBeforeAWallBehindSomeoneStandingInBetween) {
    manager(0);
    Object& dad = world.createObject("Father");
    wall(vec3(0.0f, 1.0f, -1.2f), vec3(6.0f, 4.0f, 0.2f), "OtherPlayers");
    wall(vec3(0.0f, 1.0f, -3.0f), vec3(6.0f, 4.0f, 0.2f), "Wall");
    RPGCamera& cam = camera(dad, 0, 0.0f);
    step(2);
    EXPECT_NEAR(cam.object().position().z, -2.9f + 0.1f, 0.02f);
}

// A wall 1 behind leaves less than minDistance at eye level: the camera rises over it and
// looks down on him from at least minDistance away, and settles back once the wall is gone.
TEST_F(FollowCamera, RisesOverAWallCloseBehindInsteadOfPressingIntoHim) {
    manager(0);
    Object& dad = world.createObject("Father");
    Object& slab = wall(vec3(0.0f, 1.4f, -1.0f), vec3(6.0f, 2.8f, 0.2f), "Wall");
    RPGCamera& cam = camera(dad, 0, 0.0f);
    cam.minDistance = 2.0f;
    step(2);
    vec3 aim = dad.position() + vec3(0.15f, 1.2f, 0.0f);
    EXPECT_GT(cam.object().position().y, 2.8f) << "not over the wall";
    EXPECT_GE(glm::distance(cam.object().position(), aim), 2.0f - 0.01f);
    EXPECT_LT(look(cam).y, -0.3f) << "not looking down on him";
    EXPECT_FLOAT_EQ(cam.pitch(), 0.0f) << "the player's own pitch is kept";

    slab.setActive(false);
    step(180);
    EXPECT_NEAR(cam.object().position().y, 1.2f, 0.01f);
}

// Boxed in by walls too tall to rise over, the camera must come close: he is not drawn
// while it is, and drawn again when it moves away.
TEST_F(FollowCamera, HidesTheFatherOnlyWhileItMustComeTooClose) {
    manager(0);
    Object& dad = world.createObject("Father");
    auto& coat = world.createObject("Coat", &dad).addComponent<MeshRenderer>();
    Object& slab = wall(vec3(0.0f, 5.0f, -0.3f), vec3(6.0f, 10.0f, 0.2f), "Wall");
    camera(dad, 0, 0.0f);
    step(2);
    EXPECT_FALSE(coat.enabled());

    slab.setActive(false);
    step(2);
    EXPECT_TRUE(coat.enabled());
}

}  // namespace
}  // namespace fd::test
