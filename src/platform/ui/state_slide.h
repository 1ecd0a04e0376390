#pragma once
// Slides a widget between places picked by an animator's state: bars that slide out of view
// when their panel's animator plays its closing state. Each entry names a state and the shift
// (reference pixels, x right, y down) the widget takes in it, relative to where it was loaded;
// in any state without an entry it goes back there. It eases to each new place over
// `blendSeconds` of scaled time; the first state's place is taken at once. The animator is the
// one on its object or the nearest parent's.
#include <string>
#include <vector>

#include "platform/anim/state_blend.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"

namespace fd {

struct StateSlideEntry {
    std::string state;
    vec2 shift{0.0f};
    static void describe(Describe<StateSlideEntry>& d);
};

class StateSlide : public Component {
  public:
    std::vector<StateSlideEntry> places;
    float blendSeconds = 0.5f;

    static void describe(Describe<StateSlide>& d);
    void onLoad() override;
    void lateUpdate() override;

  private:
    vec2 target(const std::string& state) const;
    vec2 current() const;
    void apply(vec2 anchored);

    vec2 rest_{0.0f};
    vec2 from_{0.0f};
    StateBlend blend_;
};

}  // namespace fd
