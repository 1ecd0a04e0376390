/*
 * Keeps the lists of live animators and clip players and advances them on each animate call. The
 * constructor collects those already enabled; later ones arrive and leave through add and remove.
 * An animator's advance returns a distance, which applyRootMotion turns into movement of the body.
 */
#include "platform/anim/animation.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/motion_sink.h"
#include "platform/core/world.h"

namespace fd {

namespace {

template <class T>
void addOnce(std::vector<T*>& list, T& item) {
    // An item may be reported both by the constructor's search and by its own onEnable; a second
    // entry would advance it twice a frame.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// The enabled motion sink of the body the object belongs to: on it or on an ancestor.
MotionSink* sinkOf(Object& object) {
    // The nearest one wins; a disabled sink is passed over and the search goes on upwards.
    for (Object* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* sink = dynamic_cast<MotionSink*>(c.get()); sink && c->isActiveAndEnabled())
                return sink;
    return nullptr;
}

}  // namespace

Animation::Animation(World& world) : world_(world) {
    for (Animator* a : world.findAllByType<Animator>())
        if (a->isActiveAndEnabled()) add(*a);
    for (ClipPlayer* p : world.findAllByType<ClipPlayer>())
        if (p->isActiveAndEnabled()) add(*p);
}

Animation::~Animation() {
    // Another Animation may have been registered since, and its entry must stay.
    if (world_.findService<Animation>() == this) world_.setService<Animation>(nullptr);
    world_.removeSubsystem(*this);
}

void Animation::add(Animator& animator) {
    addOnce(animators_, animator);
}
void Animation::remove(Animator& animator) {
    std::erase(animators_, &animator);
}
void Animation::add(ClipPlayer& player) {
    addOnce(players_, player);
}
void Animation::remove(ClipPlayer& player) {
    std::erase(players_, &player);
}

void Animation::animate(float dt) {
    // Events may switch animators off or on: walk a copy, skipping those no longer live.
    for (Animator* a : std::vector<Animator*>(animators_)) {
        if (!a->isActiveAndEnabled()) continue;
        // Stays 0, and so moves nothing, if advance does not finish.
        float distance = 0.0f;
        world_.guarded(*a, "animator", [&] { distance = a->advance(dt); });
        if (a->applyRootMotion() && distance != 0.0f) applyRootMotion(*a, distance);
    }
    for (ClipPlayer* p : std::vector<ClipPlayer*>(players_))
        if (p->isActiveAndEnabled()) p->advance(dt);
}

void Animation::applyRootMotion(Animator& animator, float distance) {
    Object& body = animator.object();
    vec3 offset = body.forward() * distance;
    if (MotionSink* sink = sinkOf(body))
        sink->moveBy(offset);
    else
        body.translate(offset);
}

}  // namespace fd
