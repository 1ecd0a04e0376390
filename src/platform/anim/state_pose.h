#pragma once
// Moves its object between poses picked by an animator's state: a door leaf swinging open, a
// shutter rolling up. Each pose names a state and the turn, shift and scale the object takes in
// it, relative to the transform it was loaded with; in any state without a pose it goes back to
// that rest transform. It eases to each new pose over `blendSeconds` of scaled time, after the
// animators have stepped; the first state's pose is taken at once. The animator is the one on
// its object or the nearest parent's.
#include <string>
#include <vector>

#include "platform/anim/state_blend.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"

namespace fd {

class Animator;

struct StatePoseEntry {
    std::string state;
    vec3 rotation{0.0f};  // degrees, after the rest rotation
    vec3 position{0.0f};  // added to the rest position
    vec3 scale{1.0f};     // times the rest scale
    static void describe(Describe<StatePoseEntry>& d);
};

class StatePose : public Component {
  public:
    std::vector<StatePoseEntry> poses;
    float blendSeconds = 0.5f;

    static void describe(Describe<StatePose>& d);
    void onLoad() override;
    void lateUpdate() override;

  private:
    struct Transform {
        vec3 position{0.0f};
        quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        vec3 scale{1.0f};
    };
    Transform target(const std::string& state) const;
    Transform current() const;
    void apply(const Transform& t);

    Transform rest_;
    Transform from_;
    StateBlend blend_;
};

}  // namespace fd
