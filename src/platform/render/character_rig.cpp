/*
 * Finds the objects that serve as a rig's joints, picks a pose for the current animation, and
 * works out where each mesh renderer below the rig lands with that pose. The joints are looked up
 * in onLoad. After that, updatePose stores a pose in pose_, and collect walks the object tree
 * combining it with the local transforms. collect uses whatever pose was stored last, so
 * updatePose has to come first in a frame. Object transforms are only read.
 */
#include "platform/render/character_rig.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_list.h"

namespace fd {
namespace {

// Searches depth first in child order, testing a child before its own subtree. The first match
// wins when a name occurs twice, and the root itself is not tested.
Object* findBelow(Object& root, std::string_view name) {
    for (Object* c : root.children()) {
        if (c->name() == name) return c;
        if (Object* found = findBelow(*c, name)) return found;
    }
    return nullptr;
}

bool boolOf(const Animator& a, std::string_view parameter) {
    // Reading a parameter the controller lacks would log; most characters carry nothing.
    return a.controller() && a.controller()->hasParameter(parameter) && a.getBool(parameter);
}

}  // namespace

void CharacterRig::describe(Describe<CharacterRig>& d) {
    d.field("kind", &CharacterRig::kind,
            {{"Human", RigKind::Human}, {"FourLegged", RigKind::FourLegged}});
}

void CharacterRig::onLoad() {
    findJoints();
}

void CharacterRig::onEnable() {
    joinRenderList(*this, &RenderList::rigs);
}
void CharacterRig::onDisable() {
    leaveRenderList(*this, &RenderList::rigs);
}

void CharacterRig::findJoints() {
    static constexpr const char* human[kJointCount] = {"Body", "Head", "ArmL", "ArmR",
                                                       "LegL", "LegR", "Tail"};
    // Both tables follow the order of Joint because the loop index serves both: "LegFL" sits at
    // index 2, which is ArmL. The names depend on kind, so kind must be set before onLoad.
    static constexpr const char* fourLegged[kJointCount] = {"Body",  "Head",  "LegFL", "LegFR",
                                                            "LegBL", "LegBR", "Tail"};
    const char* const* names = kind == RigKind::Human ? human : fourLegged;
    for (size_t j = 0; j < kJointCount; ++j)
        joints_[j] = findBelow(object(), names[j]);
}

// An enabled animator wins, then a playing clip player, then idling on world time. A disabled
// animator falls through to the clip player.
PoseInput CharacterRig::readAnimation() const {
    PoseInput in;
    in.kind = kind;
    if (const Animator* a = object().getComponentInParent<Animator>(); a && a->enabled()) {
        in.motion = motionOf(a->pose(), in.variant);
        in.phase = a->stateTime();
        in.tray = boolOf(*a, "tray");
        in.oneHandTray = boolOf(*a, "OneHandTray");
        return in;
    }
    if (const ClipPlayer* p = object().getComponentInParent<ClipPlayer>(); p && p->isPlaying()) {
        // The heaviest clip of a cross-fade gives the pose.
        const ClipPlayer::Layer* top = &p->layers().front();
        // The comparison is strict, so on equal weights the earlier layer keeps the pose.
        for (const auto& layer : p->layers())
            if (layer.weight > top->weight) top = &layer;
        in.motion = motionOf(top->clip->poseName(), in.variant);
        in.phase = top->time;
        return in;
    }
    in.phase = static_cast<float>(world().time().now());
    return in;
}

void CharacterRig::updatePose() {
    pose_ = poseFor(readAnimation());
}

const JointPose* CharacterRig::jointPose(const Object& o) const {
    for (size_t j = 0; j < kJointCount; ++j)
        if (joints_[j].get() == &o) return &pose_.joints[j];
    return nullptr;
}

void CharacterRig::collect(std::vector<Posed>& out) const {
    // Starts from the parent's matrix because collectFrom applies the rig's own local transform
    // itself.
    glm::mat4 parent = object().parent() ? object().parent()->worldMatrix() : glm::mat4(1.0f);
    collectFrom(object(), parent, out);
}

void CharacterRig::collectFrom(Object& o, const glm::mat4& parentWorld,
                               std::vector<Posed>& out) const {
    // Leaving here skips the whole subtree.
    if (!o.activeInHierarchy()) return;
    vec3 position = o.localPosition();
    quat rotation = o.localRotation();
    if (const JointPose* p = jointPose(o)) {
        position += p->offset;
        // Multiplying on the right turns the joint about its own axes after the rest rotation.
        rotation = rotation * fromEuler(p->degrees);
    }
    // Built from the posed parent rather than the object's own world matrix, so that children
    // follow a turned joint.
    glm::mat4 world = parentWorld * glm::translate(glm::mat4(1.0f), position) *
                      glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), o.localScale());
    for (MeshRenderer* r : o.getComponents<MeshRenderer>())
        if (r->isActiveAndEnabled()) out.push_back({r, world});
    for (Object* c : o.children())
        collectFrom(*c, world, out);
}

}  // namespace fd
