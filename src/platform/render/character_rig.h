#pragma once
// A character drawn as a rig of primitives: child objects named after the joints carry the
// body parts' mesh renderers (so outfits can reach each part), and the rig turns those joints
// each drawn frame from the animator's state, its playback speed and the bools "tray" and
// "OneHandTray". Posing happens only when drawing, and never moves the objects themselves,
// so headless runs simulate exactly the same.
//
// Joint objects are found by name anywhere below the rig's object:
//   Human:      "Body" (pivot at the hips), "Head", "ArmL", "ArmR", "LegL", "LegR"
//   FourLegged: "Body", "Head", "LegFL", "LegFR", "LegBL", "LegBR", "Tail"
// Each joint's pivot is its object's position, its limb hanging along -y; missing joints are
// left unposed. A human's legs hang from "Body", which turns and drops with the pose (the
// legs are kept on the ground); assets/prefabs/rig_*.json are ready-made rigs.
#include <array>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/component.h"
#include "platform/render/character_pose.h"
#include "platform/scene/describe.h"

namespace fd {

class MeshRenderer;

class CharacterRig : public Component {
  public:
    RigKind kind = RigKind::Human;

    static void describe(Describe<CharacterRig>& d);

    void onLoad() override;
    void onEnable() override;
    void onDisable() override;

    // Poses the joints from the animator (or clip player) on the rig's object or the nearest
    // ancestor with one; without either the rig idles on the world's scaled time.
    void updatePose();
    const Pose& pose() const { return pose_; }
    Object* joint(Joint j) const { return joints_[static_cast<size_t>(j)].get(); }

    struct Posed {
        MeshRenderer* renderer;
        glm::mat4 world;
    };
    // World matrices of every active mesh renderer below the rig, with the pose applied.
    void collect(std::vector<Posed>& out) const;

  private:
    void findJoints();
    PoseInput readAnimation() const;
    void collectFrom(Object& o, const glm::mat4& parentWorld, std::vector<Posed>& out) const;
    const JointPose* jointPose(const Object& o) const;

    std::array<Ref<Object>, kJointCount> joints_{};
    Pose pose_;
};

}  // namespace fd
