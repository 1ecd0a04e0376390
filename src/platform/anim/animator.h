#pragma once
// Plays one controller: bool parameters, the state its rules pick or that play() jumps to, the
// time in that state, playback speed and root motion. The Animation subsystem advances it each
// frame on scaled time. Events call scene bindings when a state reaches a time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/report_once.h"
#include "platform/core/component.h"
#include "platform/scene/binding.h"
#include "platform/scene/describe.h"

namespace fd {

// Calls `calls` each time `state` passes `time` seconds (every pass of a looping state).
struct AnimatorEvent {
    std::string state;
    float time = 0.0f;
    Bindings calls;
    static void describe(Describe<AnimatorEvent>& d);
};

class Animator : public Component {
  public:
    static void describe(Describe<Animator>& d);
    void onEnable() override;
    void onDisable() override;

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // Resets the parameters to the controller's defaults and enters its default state.
    void setController(std::shared_ptr<AnimatorController> controller);

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    bool applyRootMotion() const { return applyRootMotion_; }
    void setApplyRootMotion(bool on) { applyRootMotion_ = on; }

    // A parameter the controller lacks is logged once and ignored (reads false).
    void setBool(std::string_view parameter, bool value);
    bool getBool(std::string_view parameter) const;

    // Jumps to the state from its start, even when it is the current one. An unknown state is
    // logged and ignored.
    void play(std::string_view state);
    const std::string& currentState() const;
    bool isInState(std::string_view state) const { return currentState() == state; }
    float stateTime() const { return time_; }  // seconds in the state, after speed
    // Fraction of the state played: 0..1, wrapping for a looping state, holding at 1 at the
    // end of a non-looping one.
    float normalizedTime() const;
    // What the renderer draws, and how far into it.
    std::string_view pose() const;

    // One step of `dt` scaled seconds: the rules, the time, the events. Returns the distance
    // the state's root motion covers in it (the Animation subsystem moves the body by it when
    // root motion is on).
    float advance(float dt);

  private:
    struct ParameterValue {
        std::string name;
        bool value;
    };
    // The run-time state follows the controller it was built for; a new controller (set by
    // the scene or by code) starts again from its defaults.
    void sync() const;
    void build() const;
    ParameterValue* findParameter(std::string_view parameter) const;
    void enter(const AnimatorState& state) const;
    void applyRules();
    bool ruleHolds(const AnimatorRule& rule) const;
    void fireEvents(const AnimatorState& state, float from, float to, bool fromIncluded);
    bool atEnd() const;

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1.0f;
    bool applyRootMotion_ = false;
    std::vector<AnimatorEvent> events_;

    mutable const AnimatorController* builtFor_ = nullptr;
    mutable std::vector<ParameterValue> parameters_;
    mutable const AnimatorState* state_ = nullptr;
    mutable float time_ = 0.0f;
    mutable bool entered_ = false;  // no time has passed in the state yet
    mutable ReportOnce report_;
};

}  // namespace fd
