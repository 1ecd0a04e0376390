#pragma once
// The car of the driving package: an arcade model on the rigid body of its object. The throttle
// pushes the car along its heading up to `maxSpeed` (backwards, with reverse, up to
// `reverseSpeed`), the brake slows it, the tyres cancel sliding sideways, and the steering turns
// it in proportion to its speed. With no pedal pressed the controller adds nothing, so the
// body's drag alone decides how far it rolls. The car is kept upright (it never rolls over on
// a kerb). Disabled, it does nothing. Inputs come from the driving controls and the keyboard
// (arrows or WASD; space brakes), whichever is stronger.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"

namespace fd {

class Rigidbody;

struct DriveInput {
    float steer = 0.0f;     // -1 left .. 1 right
    float throttle = 0.0f;  // 0..1
    float brake = 0.0f;     // 0..1
    bool reverse = false;   // the throttle drives backwards
};

class CarController : public Component {
  public:
    static void describe(Describe<CarController>& d);
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

    // The on-screen controls' input, held until changed.
    void setControls(DriveInput input) { controls_ = input; }
    const DriveInput& controls() const { return controls_; }
    // What drove the last physics step: the controls and the keyboard together.
    const DriveInput& applied() const { return applied_; }
    // Signed speed along the car's heading, units per second.
    float forwardSpeed() const;

    float maxSpeed() const { return maxSpeed_; }
    float reverseSpeed() const { return reverseSpeed_; }
    float acceleration() const { return acceleration_; }
    float brakeDeceleration() const { return brakeDeceleration_; }
    float turnRate() const { return turnRate_; }

  private:
    DriveInput keyboardInput() const;
    void drive(const DriveInput& input, float step);
    Rigidbody* body_ = nullptr;
    float maxSpeed_ = 16.0f;           // units per second
    float reverseSpeed_ = 5.0f;        // units per second
    float acceleration_ = 6.0f;        // units per second squared
    float brakeDeceleration_ = 14.0f;  // units per second squared
    float turnRate_ = 70.0f;           // degrees per second at full lock and speed
    float fullTurnSpeed_ = 4.0f;       // speed from which the car turns at its full rate
    float grip_ = 10.0f;               // how fast sideways sliding dies out, per second
    DriveInput controls_;
    DriveInput applied_;
};

}  // namespace fd
