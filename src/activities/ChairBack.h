#pragma once
// A chair that slides out of the way when someone sits down: switched off in the scene, it
// starts the first time a seat switches it on, slides at one unit per second along one of its
// own axes and stops for good after `speed` seconds.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class ChairBack : public Component {
  public:
    bool stop = false;
    bool forward = false;
    bool back = false;
    bool left = false;
    bool right = false;
    float speed = 0.0f;

    static constexpr float kSlidePerSecond = 1.0f;

    static void describe(Describe<ChairBack>& d);
    void start() override;
    void update() override;

    void ChairStop();

  private:
    Routine stopAfterSlide();
    // The chair's own axis of the first set flag (forward, back, right, left), or none.
    vec3 slideDirection() const;
};

}  // namespace fd::game
