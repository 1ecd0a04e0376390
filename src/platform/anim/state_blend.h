#pragma once
// Follows the state of the animator on an object (or its nearest parent's) for something that
// eases to a pose picked by that state: a door leaf, a sliding bar. Each new state starts a new
// ease from wherever the last one had got to; the first state is taken at once, so nothing
// swings into place when a scene starts.
#include <optional>
#include <string>

namespace fd {

class Object;

class StateBlend {
  public:
    struct Step {
        const std::string& state;  // the state eased towards
        float factor;              // 0..1 of the way there, eased in and out
        bool changed;              // a new state: the ease starts from the current pose
    };
    // One frame of `dt` seconds; nothing when no running animator with a controller drives
    // `object`.
    std::optional<Step> advance(const Object& object, float blendSeconds, float dt);

  private:
    std::string state_;
    float elapsed_ = 0.0f;
};

}  // namespace fd
