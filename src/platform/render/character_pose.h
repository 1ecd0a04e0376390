#pragma once
// Procedural poses of a character rig: for an animator state, a phase in seconds and the
// carrying flags, how far each joint turns away from its rest pose. Pure functions, so the
// look of every state can be tested without drawing.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace fd {

enum class RigKind { Human, FourLegged };

// The joints of a rig. A four-legged rig uses ArmL/ArmR for its front legs and LegL/LegR
// for its back legs.
enum class Joint { Body, Head, ArmL, ArmR, LegL, LegR, Tail, Count };
constexpr size_t kJointCount = static_cast<size_t>(Joint::Count);

struct JointPose {
    // The turn after the joint's rest rotation, as angles in degrees for fromEuler.
    vec3 degrees{0.0f};
    vec3 offset{0.0f};  // added to the local position (the body's bob and sitting drop)
};

struct Pose {
    std::array<JointPose, kJointCount> joints{};
    JointPose& operator[](Joint j) { return joints[static_cast<size_t>(j)]; }
    const JointPose& operator[](Joint j) const { return joints[static_cast<size_t>(j)]; }
};

// The families of motion a state name maps to.
enum class Motion {
    Idle,
    Walk,
    Run,
    Sit,
    Clean,
    Kick,
    Throw,
    Dance,
    Exercise,
    Wave,
};

struct PoseInput {
    RigKind kind = RigKind::Human;
    Motion motion = Motion::Idle;
    int variant = 0;     // the dance move or exercise number from the state name
    float phase = 0.0f;  // seconds in the state, times the playback speed
    bool tray = false;   // both hands hold a tray in front
    bool oneHandTray = false;
};

// Maps an animator state name to its motion: "Walk", "Run", "Sitting", "Clean", "Kick",
// "Throw", "Dance2", "Exercise3", "Pushups", ... (case does not matter; unknown is Idle).
// `variant` receives the trailing number, 0 when there is none.
Motion motionOf(std::string_view stateName, int& variant);

Pose poseFor(const PoseInput& input);

}  // namespace fd
