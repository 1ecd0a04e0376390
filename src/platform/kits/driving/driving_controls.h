#pragma once
// The driving controls: sits on the driving canvas and drives `car` every frame from the
// pedals under it and the keyboard (arrows or WASD; down brakes, then reverses once the car
// has stopped; space brakes). The canvas's enabled flag shows and hides the controls; while it
// is off, or this component is, the car gets no input and held pedals are let go. While the car
// is stuck the controls show `resetButton`, whose press (`ResetCar`) puts the car back on the
// road.
#include "platform/core/component.h"
#include "platform/scene/describe.h"

namespace fd {

class CarController;
class DrivePedal;
struct DriveInput;

class DrivingControls : public Component {
  public:
    static void describe(Describe<DrivingControls>& d);
    void update() override;
    void onDisable() override;

    void ResetCar();

    Ref<CarController> car;
    Ref<Object> resetButton;

  private:
    bool shown() const;
    void releaseAll();
    DriveInput fromPedals() const;
    DriveInput fromKeyboard(float speed) const;
};

}  // namespace fd
