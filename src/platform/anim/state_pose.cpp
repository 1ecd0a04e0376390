/*
 * Eases an object's local transform towards the pose listed for its animator's current state.
 * onLoad records the rest transform that targets are built on; each lateUpdate asks the StateBlend
 * for a step and mixes from the transform held at the last state change to the target.
 */
#include "platform/anim/state_pose.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/animator.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace fd {

void StatePoseEntry::describe(Describe<StatePoseEntry>& d) {
    d.field("state", &StatePoseEntry::state);
    d.field("rotation", &StatePoseEntry::rotation);
    d.field("position", &StatePoseEntry::position);
    d.field("scale", &StatePoseEntry::scale);
}

void StatePose::describe(Describe<StatePose>& d) {
    d.field("poses", &StatePose::poses);
    d.field("blendSeconds", &StatePose::blendSeconds);
}

void StatePose::onLoad() {
    rest_ = current();
    from_ = rest_;
}

void StatePose::lateUpdate() {
    auto step = blend_.advance(object(), blendSeconds, world().time().delta());
    if (!step) return;
    // Read before apply writes this frame's transform, so a change in the middle of an ease starts
    // from where the object is.
    if (step->changed) from_ = current();
    const Transform to = target(step->state);
    float f = step->factor;
    apply({glm::mix(from_.position, to.position, f), glm::slerp(from_.rotation, to.rotation, f),
           glm::mix(from_.scale, to.scale, f)});
}

StatePose::Transform StatePose::target(const std::string& state) const {
    auto pose = std::find_if(poses.begin(), poses.end(),
                             [&](const StatePoseEntry& p) { return p.state == state; });
    if (pose == poses.end()) return rest_;
    // The pose's turn is multiplied on the right, so it is about the rest pose's own axes; the
    // shift is not turned by the rest rotation and stays in the parent's axes.
    return {rest_.position + pose->position, rest_.rotation * fromEuler(pose->rotation),
            rest_.scale * pose->scale};
}

StatePose::Transform StatePose::current() const {
    const Object& o = object();
    return {o.localPosition(), o.localRotation(), o.localScale()};
}

void StatePose::apply(const Transform& t) {
    Object& o = object();
    o.setLocalPosition(t.position);
    o.setLocalRotation(t.rotation);
    o.setLocalScale(t.scale);
}

}  // namespace fd
