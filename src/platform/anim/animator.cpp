/*
 * Plays the states of an AnimatorController, keeping a current state, the time spent in it and a
 * set of boolean parameters. On each advance, rules may first switch the state, then time moves
 * on, events passed on the way fire, and the distance of root motion goes back to the caller. This
 * run-time data is built lazily: calls such as play and getBool go through sync, which rebuilds it
 * when the controller pointer has changed, so they work before the first advance.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation.h"
#include "platform/core/world.h"

namespace fd {

void AnimatorEvent::describe(Describe<AnimatorEvent>& d) {
    d.field("state", &AnimatorEvent::state);
    d.field("time", &AnimatorEvent::time);
    d.field("calls", &AnimatorEvent::calls);
}

void Animator::describe(Describe<Animator>& d) {
    d.field("controller", &Animator::controller_);
    d.field("speed", &Animator::speed_);
    d.field("applyRootMotion", &Animator::applyRootMotion_);
    d.field("events", &Animator::events_);
}

void Animator::onEnable() {
    if (Animation* animation = world().findService<Animation>()) animation->add(*this);
}

void Animator::onDisable() {
    if (Animation* animation = world().findService<Animation>()) animation->remove(*this);
}

void Animator::setController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    build();
}

void Animator::sync() const {
    // Only the pointer is compared, so editing the same controller in place does not rebuild;
    // setController rebuilds even for the same pointer.
    if (builtFor_ != controller_.get()) build();
}

void Animator::build() const {
    builtFor_ = controller_.get();
    // A rebuild drops values set earlier and starts again from the controller's own.
    parameters_.clear();
    state_ = nullptr;
    if (!controller_) return;
    for (auto& [name, value] : controller_->parameters)
        parameters_.push_back({name, value});
    if (const AnimatorState* first = controller_->findState(controller_->defaultState))
        enter(*first);
}

Animator::ParameterValue* Animator::findParameter(std::string_view parameter) const {
    sync();
    for (auto& p : parameters_)
        if (p.name == parameter) return &p;
    report_.unknown(*this, "animator parameter", parameter);
    return nullptr;
}

void Animator::setBool(std::string_view parameter, bool value) {
    if (ParameterValue* p = findParameter(parameter)) p->value = value;
}

bool Animator::getBool(std::string_view parameter) const {
    const ParameterValue* p = findParameter(parameter);
    return p && p->value;
}

void Animator::play(std::string_view state) {
    sync();
    const AnimatorState* s = controller_ ? controller_->findState(state) : nullptr;
    if (!s) return report_.unknown(*this, "animator state", state);
    // Restarts the state from 0 even when it is already current, unlike a rule that names it.
    enter(*s);
}

const std::string& Animator::currentState() const {
    static const std::string none;
    sync();
    return state_ ? state_->name : none;
}

float Animator::normalizedTime() const {
    sync();
    if (!state_) return 0.0f;
    // At time 2.5 in a state of length 1, a looping state gives 0.5 and a non-looping one 1.
    if (state_->loop) return std::fmod(time_, state_->length) / state_->length;
    return std::min(time_ / state_->length, 1.0f);
}

std::string_view Animator::pose() const {
    sync();
    return state_ ? std::string_view(state_->poseName()) : std::string_view();
}

void Animator::enter(const AnimatorState& state) const {
    state_ = &state;
    time_ = 0.0f;
    // Lets events at time 0 fire, which the open start of the interval would otherwise leave out.
    entered_ = true;
}

bool Animator::atEnd() const {
    return state_ && !state_->loop && time_ >= state_->length;
}

bool Animator::ruleHolds(const AnimatorRule& rule) const {
    // An empty from list fits any state, and an empty when list holds.
    if (!rule.from.empty() &&
        std::find(rule.from.begin(), rule.from.end(), state_->name) == rule.from.end())
        return false;
    if (rule.atEnd && !atEnd()) return false;
    return std::all_of(rule.when.begin(), rule.when.end(), [this](const AnimatorCondition& c) {
        return getBool(c.parameter) == c.value;
    });
}

// The first rule that holds decides; one naming the current state keeps it.
void Animator::applyRules() {
    for (const AnimatorRule& rule : controller_->rules) {
        if (!ruleHolds(rule)) continue;
        if (rule.state == state_->name) return;
        if (const AnimatorState* next = controller_->findState(rule.state))
            enter(*next);
        else
            report_.unknown(*this, "animator state", rule.state);
        return;
    }
}

float Animator::advance(float dt) {
    sync();
    if (!state_ || dt <= 0.0f) return 0.0f;
    applyRules();
    // Taken after the rules and kept, because an event may change state_ while the distance still
    // belongs to this state.
    const AnimatorState& state = *state_;
    float step = dt * std::max(speed_, 0.0f);
    float from = time_;
    bool fromIncluded = entered_;
    time_ += step;
    entered_ = false;
    fireEvents(state, from, time_, fromIncluded);
    return state.rootMotionSpeed * step;
}

// Each event fires once for every time its state passes the event's time in (from, to].
void Animator::fireEvents(const AnimatorState& state, float from, float to, bool fromIncluded) {
    auto due = [&](float at) { return (at > from || (fromIncluded && at == from)) && at <= to; };
    for (const AnimatorEvent& event : events_) {
        if (event.state != state.name) continue;
        if (!state.loop) {
            if (due(event.time)) invokeAll(event.calls);
        } else {
            float at = std::fmod(std::max(event.time, 0.0f), state.length);
            // Starts in the loop that contains from. With length 1, event time 0.25 and a step
            // from 1.9 to 2.3, at is 1.25 (not due), then 2.25 (fires), and 3.25 ends the search.
            at += std::floor(from / state.length) * state.length;
            for (; at <= to; at += state.length) {
                if (!due(at)) continue;
                invokeAll(event.calls);
                // A call may have played another state or restarted this one, so the rest of the
                // old interval no longer applies.
                if (state_ != &state || time_ != to) return;
            }
        }
        if (state_ != &state || time_ != to) return;  // an event moved the animator on
    }
}

}  // namespace fd
