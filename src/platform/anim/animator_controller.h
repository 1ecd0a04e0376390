#pragma once
// A character's animation states and the rules that pick one from its bool parameters, read
// from assets/animators/<name>.json:
//
//   {
//     "parameters": {"walk": false, "run": false},
//     "states": [
//       {"name": "Idle", "length": 2},
//       {"name": "Walk", "length": 1, "rootMotion": 1.4, "pose": "Walk"},
//       {"name": "Throw", "length": 1.2, "loop": false}
//     ],
//     "default": "Idle",
//     "rules": [
//       {"when": ["run"], "state": "Run"},
//       {"when": ["walk"], "state": "Walk"},
//       {"from": ["Walk", "Run"], "state": "Idle"},
//       {"from": ["Throw"], "atEnd": true, "state": "Idle"}
//     ]
//   }
//
// Each frame the first rule that holds picks the state: all of its `when` parameters true
// ("!name" for false), the current state among its `from` states (any state when absent) and,
// with `atEnd`, a non-looping current state played to its end. A rule that picks the current
// state keeps it. States are looping unless "loop" is false; `rootMotion` is the forward speed
// in units per second the state gives its body; `pose` names what the renderer draws (the state
// name when absent). A state played by name holds until a rule moves on from it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/assets.h"

namespace fd {

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
    float rootMotionSpeed = 0.0f;
    std::string pose;
    const std::string& poseName() const { return pose.empty() ? name : pose; }
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorRule {
    std::vector<AnimatorCondition> when;
    std::vector<std::string> from;
    bool atEnd = false;
    std::string state;
};

struct AnimatorController {
    std::string name;
    std::vector<std::pair<std::string, bool>> parameters;  // name and default
    std::vector<AnimatorState> states;
    std::vector<AnimatorRule> rules;
    std::string defaultState;  // the first state when the file names none

    const AnimatorState* findState(std::string_view state) const;
    bool hasParameter(std::string_view parameter) const;
};

template <>
struct AssetKind<AnimatorController> {
    static constexpr const char* name = "animator controller";
};

struct ControllerParse {
    std::shared_ptr<AnimatorController> controller;  // nullptr on failure
    std::string error;
    int errorLine = 0;
};
ControllerParse parseAnimatorController(std::string_view text, std::string name);

// Lets the asset library read controllers by name from <assets>/animators/<name>.json. A name
// that is not a plain file name, or a file that does not parse, is logged and reads as unknown.
void installAnimatorControllerLoader(AssetLibrary& assets);

}  // namespace fd
