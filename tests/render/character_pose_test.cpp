// What the rigs draw for each state: state names to motions, and the shape of the main poses.
#include <gtest/gtest.h>

#include "platform/render/character_pose.h"

namespace fd::test {
namespace {

// How far forward a limb swings, in degrees (a forward swing is a negative turn about x).
float forwardOf(const Pose& p, Joint j) {
    return -p[j].degrees.x;
}

TEST(CharacterPose, StateNamesPickTheirMotion) {
    struct Case {
        const char* state;
        Motion motion;
        int variant;
    };
    for (const Case& c :
         {Case{"Idle", Motion::Idle, 0}, Case{"Walk", Motion::Walk, 0},
          Case{"Running", Motion::Run, 0}, Case{"Sitting", Motion::Sit, 0},
          Case{"Clean", Motion::Clean, 0}, Case{"Kick", Motion::Kick, 0},
          Case{"Throw", Motion::Throw, 0}, Case{"Dance3", Motion::Dance, 3},
          Case{"Squats", Motion::Exercise, 1}, Case{"Exercise2", Motion::Exercise, 2},
          Case{"Wave", Motion::Wave, 0}, Case{"Something", Motion::Idle, 0},
          Case{"", Motion::Idle, 0}, Case{"Dance99999999999", Motion::Dance, 999999}}) {
        int variant = -1;
        EXPECT_EQ(motionOf(c.state, variant), c.motion) << c.state;
        EXPECT_EQ(variant, c.variant) << c.state;
    }
}

TEST(CharacterPose, WalkingSwingsLegsAndArmsInTurnFasterWhenPlayedFaster) {
    PoseInput in;
    in.motion = Motion::Walk;
    in.phase = 0.25f / 0.9f;  // a quarter of a stride
    Pose p = poseFor(in);
    EXPECT_GT(std::abs(forwardOf(p, Joint::LegL)), 20.0f);
    EXPECT_LT(forwardOf(p, Joint::LegL) * forwardOf(p, Joint::LegR), 0.0f);
    // Each arm swings with the opposite leg.
    EXPECT_LT(forwardOf(p, Joint::ArmL) * forwardOf(p, Joint::LegL), 0.0f);

    // Playback speed scales the phase the animator reports: twice the speed, half a stride.
    in.phase *= 2;
    Pose half = poseFor(in);
    EXPECT_NEAR(forwardOf(half, Joint::LegL), forwardOf(half, Joint::LegR), 1.0f);
}

TEST(CharacterPose, SittingBendsTheLegsAndCarryingHoldsTheArmsOut) {
    PoseInput in;
    in.motion = Motion::Sit;
    Pose sit = poseFor(in);
    EXPECT_NEAR(forwardOf(sit, Joint::LegL), 90.0f, 1.0f);
    EXPECT_LT(sit[Joint::Body].offset.y, -0.3f);

    in.motion = Motion::Walk;
    in.phase = 0.3f;
    in.tray = true;
    Pose tray = poseFor(in);
    EXPECT_NEAR(forwardOf(tray, Joint::ArmL), 80.0f, 1.0f);
    EXPECT_NEAR(forwardOf(tray, Joint::ArmR), 80.0f, 1.0f);
    EXPECT_GT(std::abs(forwardOf(tray, Joint::LegL)), 5.0f);  // still walking

    in.tray = false;
    in.oneHandTray = true;
    Pose oneHand = poseFor(in);
    EXPECT_NEAR(forwardOf(oneHand, Joint::ArmR), 85.0f, 1.0f);
    EXPECT_LT(forwardOf(oneHand, Joint::ArmL), 60.0f);
}

TEST(CharacterPose, BendingForwardKeepsTheLegsUpright) {
    PoseInput in;
    in.motion = Motion::Exercise;
    in.variant = 3;    // toe touches
    in.phase = 1.25f;  // fully bent
    Pose p = poseFor(in);
    EXPECT_GT(forwardOf(p, Joint::Body), 60.0f);
    EXPECT_NEAR(forwardOf(p, Joint::Body) + forwardOf(p, Joint::LegL), 0.0f, 1e-3f);
}

TEST(CharacterPose, FourLeggedWalkMovesDiagonalPairsTogether) {
    PoseInput in;
    in.kind = RigKind::FourLegged;
    in.motion = Motion::Walk;
    in.phase = 0.2f;
    Pose p = poseFor(in);
    EXPECT_FLOAT_EQ(forwardOf(p, Joint::ArmL), forwardOf(p, Joint::LegR));
    EXPECT_FLOAT_EQ(forwardOf(p, Joint::ArmR), forwardOf(p, Joint::LegL));
    EXPECT_NE(forwardOf(p, Joint::ArmL), forwardOf(p, Joint::ArmR));
}

}  // namespace
}  // namespace fd::test
