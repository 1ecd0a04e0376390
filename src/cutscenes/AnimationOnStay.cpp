#include "cutscenes/AnimationOnStay.h"

#include "common/config.h"
#include "common/lists.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"

namespace fd::game {

void AnimationOnStay::describe(Describe<AnimationOnStay>& d) {
    d.field("Obj", &AnimationOnStay::Obj)
        .field("Playertag", &AnimationOnStay::Playertag)
        .field("AnimName", &AnimationOnStay::AnimName);
}

void AnimationOnStay::start() {
    required(Obj, "Obj", *this);
}

void AnimationOnStay::onTriggerStay(Collider& other) {
    setParameter(other, true);
}

// Any tagged body leaving clears it; one still inside sets it again at the next step.
void AnimationOnStay::onTriggerExit(Collider& other) {
    setParameter(other, false);
}

void AnimationOnStay::setParameter(const Collider& other, bool value) {
    if (!other.object().compareTag(Playertag)) return;
    if (Animator* animated = Obj.get()) animated->setBool(AnimName, value);
}

}  // namespace fd::game
