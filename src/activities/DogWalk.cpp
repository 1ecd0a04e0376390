/*
 * Each arrival of the tagged body drives one step of an endless round: the trigger fades the dog
 * to its idle clip, advances i, hands the dog its next place and starts the routine that later
 * fades to the run clip.
 */
#include "activities/DogWalk.h"

#include "activities/activity_step.h"
#include "characters/walk.h"
#include "platform/anim/clip_player.h"
#include "platform/physics/collider.h"

namespace fd::game {

void DogWalk::describe(Describe<DogWalk>& d) {
    d.field("Dog", &DogWalk::Dog)
        .required()
        .field("WalkPlaces", &DogWalk::WalkPlaces)
        .required()
        .minCount(1)
        .field("idle", &DogWalk::idle)
        .field("run", &DogWalk::run);
}

void DogWalk::onTriggerEnter(Collider& other) {
    if (other.object().tag() != kDogTag) return;
    Object* dog = required(Dog, "Dog", *this);
    if (!dog) return;
    crossFadeTo(*dog, idle);
    moveToNextPlace();
    if (Object* place = objectAt(WalkPlaces, i, "WalkPlaces", *this))
        sendWalking(*dog, place, *this);
    startRoutine(WalkNext());
}

// The places go round: after the last comes the first again.
void DogWalk::moveToNextPlace() {
    // With three places i goes 0, 1, 2, 0. It advances before it is used, so the first arrival
    // leads to place 1. The signed cast makes an empty list give -1, which keeps i at 0.
    i = i < static_cast<int>(WalkPlaces.size()) - 1 ? i + 1 : 0;
}

Routine DogWalk::WalkNext() {
    co_await wait(kRestSeconds);
    if (Object* dog = required(Dog, "Dog", *this)) crossFadeTo(*dog, run);
}

void DogWalk::crossFadeTo(Object& dog, const std::string& clip) {
    if (auto* clips = dog.getComponent<ClipPlayer>())
        clips->crossFade(clip, kCrossFadeSeconds);
    else
        configError(*this, "Dog '" + dog.path() + "' has no clip player");
}

}  // namespace fd::game
