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
    const Animator* animator = object().getComponentInParent<Animator>();
    // A switched-off animator holds its object where it stands.
    if (!animator || !animator->controller() || !animator->isActiveAndEnabled()) return;
    const std::string& state = animator->currentState();
    if (state != state_) {
        // The first state is taken at once, so nothing swings into place when a scene starts;
        // a later pose starts from wherever the last blend had got to.
        elapsed_ = state_.empty() ? blendSeconds : 0.0f;
        state_ = state;
        from_ = current();
    }
    elapsed_ += world().time().delta();
    float f = blendSeconds > 0.0f ? std::min(1.0f, elapsed_ / blendSeconds) : 1.0f;
    f = f * f * (3.0f - 2.0f * f);  // eases in and out
    const Transform to = target(state);
    apply({glm::mix(from_.position, to.position, f), glm::slerp(from_.rotation, to.rotation, f),
           glm::mix(from_.scale, to.scale, f)});
}

StatePose::Transform StatePose::target(const std::string& state) const {
    auto pose = std::find_if(poses.begin(), poses.end(),
                             [&](const StatePoseEntry& p) { return p.state == state; });
    if (pose == poses.end()) return rest_;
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
