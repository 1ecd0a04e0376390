#pragma once
// The car of the driving package: an arcade model on the rigid body of its object. The throttle
// pushes the car along its heading up to `maxSpeed` (backwards, with reverse, up to
// `reverseSpeed`), the brake slows it, the tyres cancel sliding sideways, and the steering turns
// it in proportion to its speed. With no pedal pressed the controller adds nothing, so the
// body's drag alone decides how far it rolls. The car is kept level (it never rolls over on a
// kerb) and its body slides on the ground without friction: the tyres supply the grip.
// Disabled or kinematic (parked), it does nothing. The driving controls feed its input.
//
// A car that makes no progress for `stuckSeconds` while the throttle is pressed (against a wall,
// wedged on a tree), or that is tipped over, is stuck: `resetToRoad` puts it back, stopped, on
// the spot it was driving freely a few seconds before, facing the way it went.
#include <deque>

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
    bool operator==(const DriveInput&) const = default;
};

class CarController : public Component {
  public:
    static void describe(Describe<CarController>& d);
    void start() override;
    void fixedUpdate() override;

    // Held until changed.
    void setControls(DriveInput input);
    const DriveInput& controls() const { return controls_; }
    // Signed speed along the car's heading, units per second.
    float forwardSpeed() const;

    bool stuck() const;
    void resetToRoad();

    float maxSpeed() const { return maxSpeed_; }
    float reverseSpeed() const { return reverseSpeed_; }

  private:
    float driveSpeed(float along, float step) const;
    void steer(float along, float step);
    void watchProgress(float along, float step);

    struct Spot {
        vec3 position;
        quat rotation;
    };
    Rigidbody* body_ = nullptr;
    float maxSpeed_ = 16.0f;           // units per second
    float reverseSpeed_ = 5.0f;        // units per second
    float acceleration_ = 6.0f;        // units per second squared
    float brakeDeceleration_ = 14.0f;  // units per second squared
    float turnRate_ = 70.0f;           // degrees per second at full lock
    float fullTurnSpeed_ = 4.0f;       // from this speed on the car turns at its full rate
    float grip_ = 10.0f;               // how fast sideways sliding dies out, per second
    float stuckSeconds_ = 3.0f;
    DriveInput controls_;
    float noProgress_ = 0.0f;     // seconds pressed without getting anywhere
    float sinceSpot_ = 0.0f;      // seconds since the last free-driving spot was kept
    std::deque<Spot> freeSpots_;  // the last few, oldest first
};

}  // namespace fd
