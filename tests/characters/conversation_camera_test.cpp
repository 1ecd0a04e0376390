// The conversation cameras on the main camera, and the half-screen view.
#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "characters/RPGCamera.h"
#include "characters_fixture.h"
#include "dialogue/CameraMoveLeft.h"
#include "dialogue/CameraMoveRight.h"
#include "dialogue/HalfCamView.h"
#include "platform/render/camera.h"

namespace fd::test {
namespace {

using game::CameraMoveLeft;
using game::CameraMoveRight;
using game::RPGCamera;

class ConversationCameraTest : public CharactersTest {
  protected:
    // The main camera 5 units behind the target, looking at it, with both movers idle and the
    // follow camera running (it has nothing to follow, so it leaves the camera where it is).
    Object& mainCamera() {
        target = &world.createObject("Target");
        Object& o = detached("MainCamera");
        o.setPosition(vec3(0.0f, 1.0f, -5.0f));
        o.addComponent<RPGCamera>();
        o.addComponent<CameraMoveLeft>().Target = target;
        o.addComponent<CameraMoveRight>().Target = target;
        o.getComponent<CameraMoveLeft>()->setEnabled(false);
        o.getComponent<CameraMoveRight>()->setEnabled(false);
        enter(o);
        return o;
    }
    static float yaw(const Object& camera) { return wrapAngle(camera.eulerAngles().y); }
    template <class Mover>
    void startMove(Object& camera, bool chat) {
        auto& mover = *camera.getComponent<Mover>();
        mover.chat = chat;
        mover.setEnabled(true);
        camera.getComponent<RPGCamera>()->setEnabled(false);
    }

    Object* target = nullptr;
};

TEST_F(ConversationCameraTest, ConversationMoveHoldsUntilTheBoxCloses) {
    Object& cam = mainCamera();
    auto& left = *cam.getComponent<CameraMoveLeft>();
    startMove<CameraMoveLeft>(cam, true);
    run(0.55);
    vec3 heldAt = cam.position();
    run(5.0);
    EXPECT_NEAR(glm::distance(cam.position(), heldAt), 0.0f, 1e-4f);
    EXPECT_TRUE(left.enabled());
    EXPECT_FALSE(cam.getComponent<RPGCamera>()->enabled());

    left.FunStopChat();
    run(0.45);
    EXPECT_TRUE(left.enabled());  // swinging back
    run(0.1);
    EXPECT_FALSE(left.enabled());
    EXPECT_FALSE(left.chat);
    EXPECT_TRUE(cam.getComponent<RPGCamera>()->enabled());
    // Back about where it started: the two swings may differ by a frame.
    EXPECT_NEAR(glm::distance(cam.position(), vec3(0.0f, 1.0f, -5.0f)), 0.0f, 0.3f);
}

TEST_F(ConversationCameraTest, PlainMoveHandsBackAfterTwoAndAHalfSeconds) {
    Object& cam = mainCamera();
    auto& right = *cam.getComponent<CameraMoveRight>();
    startMove<CameraMoveRight>(cam, false);
    run(2.4);
    EXPECT_TRUE(right.enabled());
    EXPECT_FALSE(logs.contains("co1"));
    run(0.15);
    EXPECT_FALSE(right.enabled());
    EXPECT_FALSE(right.Once);
    EXPECT_TRUE(cam.getComponent<RPGCamera>()->enabled());
    EXPECT_TRUE(logs.contains("co1"));
}

TEST_F(ConversationCameraTest, LeftAndRightTurnByTheSameAngleInOppositeSenses) {
    Object& cam = mainCamera();
    startMove<CameraMoveLeft>(cam, true);
    run(1.0);
    float left = yaw(cam);
    vec3 leftPlace = cam.position();
    cam.getComponent<CameraMoveLeft>()->FunStopChat();
    run(1.0);

    // Back to the same start for the other one.
    target->setPosition(vec3(0.0f));
    cam.setPosition(vec3(0.0f, 1.0f, -5.0f));
    cam.setRotation(quat(1.0f, 0.0f, 0.0f, 0.0f));
    startMove<CameraMoveRight>(cam, true);
    run(1.0);
    float right = yaw(cam);

    // Half a second of swinging at 120 degrees a second, then held.
    EXPECT_NEAR(left, 60.0f, 2.5f);
    EXPECT_NEAR(left, -right, 1e-3f);
    // Mirror images about the target's vertical plane.
    EXPECT_NEAR(cam.position().x, -leftPlace.x, 1e-3f);
    EXPECT_NEAR(cam.position().z, leftPlace.z, 1e-3f);
}

TEST_F(ConversationCameraTest, AfterOneConversationItsMoverNoLongerClaimsTheNext) {
    Object& cam = mainCamera();
    auto& left = *cam.getComponent<CameraMoveLeft>();
    auto& right = *cam.getComponent<CameraMoveRight>();
    startMove<CameraMoveLeft>(cam, true);
    run(0.6);
    left.FunStopChat();
    run(0.6);
    startMove<CameraMoveRight>(cam, true);
    run(0.6);
    EXPECT_FALSE(left.chat);
    EXPECT_TRUE(right.chat);
}

TEST_F(CharactersTest, HalfViewSlidesInToHalfAndOutToNothing) {
    Object& second = world.createObject("SecondCamera");
    auto& camera = second.addComponent<Camera>();
    Object& o = detached("HalfView");
    auto& half = o.addComponent<game::HalfCamView>();
    half.Cam = &second;
    enter(o);
    step(30);
    EXPECT_NEAR(camera.viewport.width, 0.48f, 1e-4f);
    EXPECT_GT(half.width, 0.5f);

    half.HalfCamOff();
    step(30);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_LE(half.width, 0.0f);
    EXPECT_NEAR(camera.viewport.width, 0.02f, 1e-3f);
}

// As on the football pitch: the side view is its own camera, in a group switched on when the
// play begins, and widens a step a frame from nothing, not all at once.
TEST_F(CharactersTest, HalfViewSwitchedOnLaterSlidesInFrameByFrame) {
    Object& views = world.createObject("Pitch Views");
    Object& side = world.createObject("Side View", &views);
    auto& camera = side.addComponent<Camera>();
    camera.viewport.width = 0.0f;
    auto& half = side.addComponent<game::HalfCamView>();
    half.Cam = &side;
    views.setActive(false);
    step(5);
    EXPECT_FLOAT_EQ(half.width, 0.0f);

    views.setActive(true);
    std::vector<float> widths;
    for (int frame = 0; frame < 30; ++frame) {
        step();
        widths.push_back(camera.viewport.width);
    }
    EXPECT_NEAR(widths[0], 0.0f, 1e-4f);
    EXPECT_NEAR(widths[10], 0.2f, 1e-3f);
    EXPECT_NEAR(widths.back(), 0.48f, 1e-3f);
    EXPECT_TRUE(std::is_sorted(widths.begin(), widths.end()));
}

TEST_F(CharactersTest, HalfViewStartingWideSetsNothingUntilItSlidesOut) {
    Object& second = world.createObject("SecondCamera");
    auto& camera = second.addComponent<Camera>();
    Object& o = detached("HalfView");
    auto& half = o.addComponent<game::HalfCamView>();
    half.Cam = &second;
    half.width = 0.6f;
    enter(o);
    step(5);
    EXPECT_FLOAT_EQ(camera.viewport.width, 1.0f);
    half.HalfCamOff();
    EXPECT_FLOAT_EQ(camera.viewport.width, 0.6f);
    step();
    EXPECT_NEAR(camera.viewport.width, 0.58f, 1e-4f);
    step(40);
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(CharactersTest, HalfViewSlidingOutMidwayEndsTheSlideIn) {
    Object& second = world.createObject("SecondCamera");
    second.addComponent<Camera>();
    Object& o = detached("HalfView");
    auto& half = o.addComponent<game::HalfCamView>();
    half.Cam = &second;
    enter(o);
    step(10);
    half.HalfCamOff();
    step(30);
    EXPECT_FALSE(o.activeSelf());
}

}  // namespace
}  // namespace fd::test
