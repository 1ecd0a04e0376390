/*
 * Watches the state of the nearest animator and turns the time since it last changed into an eased
 * factor from 0 to 1. While that animator is missing, off or without a controller no time is
 * counted, so an ease later goes on from where it stopped.
 */
#include "platform/anim/state_blend.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/object.h"

namespace fd {

std::optional<StateBlend::Step> StateBlend::advance(const Object& object, float blendSeconds,
                                                    float dt) {
    const Animator* animator = object.getComponentInParent<Animator>();
    // A switched-off animator holds its object where it stands.
    if (!animator || !animator->controller() || !animator->isActiveAndEnabled())
        return std::nullopt;
    const std::string& state = animator->currentState();
    bool changed = state != state_;
    if (changed) {
        elapsed_ = state_.empty() ? blendSeconds : 0.0f;
        state_ = state;
    }
    elapsed_ += dt;
    float f = blendSeconds > 0.0f ? std::min(1.0f, elapsed_ / blendSeconds) : 1.0f;
    // Slow at both ends: a quarter of the time gives 0.0625 * 2.5, about 0.16.
    return Step{state_, f * f * (3.0f - 2.0f * f), changed};
}

}  // namespace fd
