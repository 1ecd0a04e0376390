#pragma once
// Slides a second camera's view in from the left edge of the screen until it covers the left
// half, and out again on request, after which its scene object deactivates.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class HalfCamView : public Component {
  public:
    Ref<Object> Cam;
    float width = 0.0f;

    static void describe(Describe<HalfCamView>& d);
    void start() override;

    void HalfCamOff();
    Routine CameraFill();
    Routine CamOff();

  private:
    void setViewWidth(float fraction);

    RoutineId filling_;
};

}  // namespace fd::game
