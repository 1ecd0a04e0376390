/*
 * Keeps a list of layers, one per playing clip, each with its own time and weight. play and
 * crossFade look a name up in the clip set and edit that list; advance then moves times and
 * weights on and drops the layers that are done. onEnable and onDisable sign the component in and
 * out of the world's Animation service and leave the layers alone.
 */
#include "platform/anim/clip_player.h"

#include <algorithm>

#include "platform/anim/animation.h"
#include "platform/core/world.h"

namespace fd {

void ClipPlayer::describe(Describe<ClipPlayer>& d) {
    d.field("clips", &ClipPlayer::clips_);
    d.field("clip", &ClipPlayer::clip_);
}

void ClipPlayer::onLoad() {
    if (!clip_.empty()) play(clip_);
}

void ClipPlayer::onEnable() {
    if (Animation* animation = world().findService<Animation>()) animation->add(*this);
}

void ClipPlayer::onDisable() {
    if (Animation* animation = world().findService<Animation>()) animation->remove(*this);
}

const AnimatorState* ClipPlayer::findClip(std::string_view clip) {
    const AnimatorState* found = clips_ ? clips_->findState(clip) : nullptr;
    if (!found) report_.unknown(*this, "clip", clip);
    return found;
}

ClipPlayer::Layer* ClipPlayer::layerOf(std::string_view clip) {
    for (Layer& layer : layers_)
        if (layer.clip->name == clip) return &layer;
    return nullptr;
}

void ClipPlayer::play(std::string_view clip) {
    const AnimatorState* found = findClip(clip);
    if (!found) return;
    layers_ = {Layer{found, 0.0f, 1.0f, 1.0f}};
}

void ClipPlayer::crossFade(std::string_view clip, float seconds) {
    const AnimatorState* found = findClip(clip);
    if (!found) return;
    Layer* layer = layerOf(clip);
    if (seconds <= 0.0f) {
        // Copied out first, as `layer` points into the list that is replaced below. A clip already
        // playing keeps its time.
        Layer kept = layer ? *layer : Layer{found, 0.0f, 1.0f, 1.0f};
        kept.weight = kept.target = 1.0f;
        layers_ = {kept};
        return;
    }
    // push_back may move the layers in memory, so `layer` must not be used after it.
    if (!layer) layers_.push_back(Layer{found, 0.0f, 0.0f, 1.0f});
    for (Layer& l : layers_)
        l.target = l.clip == found ? 1.0f : 0.0f;
    // A full fade from 0 to 1 takes `seconds`: 0.25 gives 4 per second, so a step of 0.05 moves a
    // weight by 0.2. A clip already at 0.5 arrives in half the time.
    fadeRate_ = 1.0f / seconds;
}

void ClipPlayer::stop() {
    layers_.clear();
}

bool ClipPlayer::isPlaying(std::string_view clip) const {
    return std::any_of(layers_.begin(), layers_.end(),
                       [&](const Layer& l) { return l.clip->name == clip; });
}

float ClipPlayer::weightOf(std::string_view clip) const {
    for (const Layer& l : layers_)
        if (l.clip->name == clip) return l.weight;
    return 0.0f;
}

void ClipPlayer::setSpeed(std::string_view clip, float speed) {
    for (auto& [name, s] : speeds_)
        if (name == clip) {
            s = speed;
            return;
        }
    speeds_.emplace_back(std::string(clip), speed);
}

float ClipPlayer::speedOf(std::string_view clip) const {
    for (auto& [name, s] : speeds_)
        if (name == clip) return s;
    return 1.0f;
}

void ClipPlayer::advance(float dt) {
    if (dt <= 0.0f) return;
    for (Layer& l : layers_) {
        // A negative speed counts as 0: the clip stands still while its fade runs on.
        l.time += dt * std::max(speedOf(l.clip->name), 0.0f);
        l.weight = moveTowards(l.weight, l.target, fadeRate_ * dt);
    }
    // Faded out, or at the end of a clip that does not loop: stopped.
    std::erase_if(layers_, [](const Layer& l) {
        return (l.target == 0.0f && l.weight == 0.0f) ||
               (!l.clip->loop && l.time >= l.clip->length);
    });
}

}  // namespace fd
