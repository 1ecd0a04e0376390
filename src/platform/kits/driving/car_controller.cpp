/*
 * Drives a car by rewriting its body's velocity on every fixed step. The velocity is split into a
 * part along the heading, which the pedals change, and a sideways part, which decays; then the
 * heading is turned and the car levelled. The same step times how long pressing gets nowhere and
 * keeps a short history of places where the car moved freely. The stuck test reads that timer, and
 * the reset uses the history. Without a Rigidbody, found in start, all of this stays idle.
 */
#include "platform/kits/driving/car_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

namespace fd {

namespace {

constexpr vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kProgressSpeed = 0.8f;  // slower than this, pressing gets the car nowhere
constexpr float kFreeSpeed = 3.0f;      // faster than this, the car drives freely
constexpr float kSpotEvery = 0.5f;      // seconds between kept spots
constexpr size_t kSpotsKept = 6;        // so the oldest is about three seconds back

// The heading on the ground, and the right hand of it.
vec3 flatForward(const Object& o) {
    vec3 f = o.forward();
    f.y = 0.0f;
    // A car pointing straight up or down has no heading on the ground, so +z stands in and a zero
    // vector is never normalised.
    return glm::length(f) > 1e-4f ? glm::normalize(f) : vec3(0, 0, 1);
}
vec3 rightOf(vec3 forward) {
    // For a heading of (0, 0, 1) this gives (1, 0, 0).
    return {forward.z, 0.0f, -forward.x};
}

}  // namespace

void CarController::describe(Describe<CarController>& d) {
    d.field("maxSpeed", &CarController::maxSpeed_);
    d.field("reverseSpeed", &CarController::reverseSpeed_);
    d.field("acceleration", &CarController::acceleration_);
    d.field("brakeDeceleration", &CarController::brakeDeceleration_);
    d.field("turnRate", &CarController::turnRate_);
    d.field("fullTurnSpeed", &CarController::fullTurnSpeed_);
    d.field("grip", &CarController::grip_);
    d.field("stuckSeconds", &CarController::stuckSeconds_);
}

void CarController::start() {
    body_ = getComponent<Rigidbody>();
    if (!body_) {
        log::error("{} needs a Rigidbody on its object", label());
        return;
    }
    body_->setFriction(0.0f);
    // Gives a reset somewhere to go before the car has ever driven freely.
    freeSpots_.push_back({object().position(), object().rotation()});
}

void CarController::setControls(DriveInput input) {
    input.steer = std::clamp(input.steer, -1.0f, 1.0f);
    input.throttle = clamp01(input.throttle);
    input.brake = clamp01(input.brake);
    controls_ = input;
}

float CarController::forwardSpeed() const {
    return body_ ? glm::dot(body_->velocity(), flatForward(object())) : 0.0f;
}

void CarController::fixedUpdate() {
    if (!body_ || body_->isKinematic()) return;
    const float step = world().time().fixedDelta();
    const vec3 forward = flatForward(object());
    const vec3 right = rightOf(forward);
    const vec3 v = body_->velocity();
    const float along = glm::dot(v, forward);
    const float side = glm::dot(v, right);
    const float newAlong = driveSpeed(along, step);
    // Exponential decay never overshoots zero and does not depend on the step length. With grip 10
    // and a step of 0.02 s, about 82% of the slide is left after each step.
    const float newSide = side * std::exp(-grip_ * step);
    // Only the differences are added, and both directions are flat, so vertical speed from falling
    // or bumps is kept.
    body_->setVelocity(v + forward * (newAlong - along) + right * (newSide - side));
    // Turning does not rotate the velocity. Part of it becomes sideways motion relative to the new
    // heading, which the grip takes away on later steps.
    steer(along, step);
    watchProgress(along, step);
}

void CarController::watchProgress(float along, float step) {
    bool pressing = controls_.throttle > 0.0f;
    // A single step without throttle, or at 0.8 or faster, starts the count again.
    noProgress_ = pressing && std::abs(along) < kProgressSpeed ? noProgress_ + step : 0.0f;
    sinceSpot_ += step;
    // The spot timer keeps running while the car is slow, so the first fast step after a long stop
    // keeps a spot at once.
    if (std::abs(along) < kFreeSpeed || sinceSpot_ < kSpotEvery) return;
    sinceSpot_ = 0.0f;
    freeSpots_.push_back({object().position(), object().rotation()});
    if (freeSpots_.size() > kSpotsKept) freeSpots_.pop_front();
}

bool CarController::stuck() const {
    if (!body_ || body_->isKinematic()) return false;
    // An up component under 0.3 means a tilt of more than about 72 degrees.
    return noProgress_ >= stuckSeconds_ || glm::dot(object().up(), kUp) < 0.3f;
}

void CarController::resetToRoad() {
    if (!body_ || freeSpots_.empty()) return;
    // The oldest spot is the furthest from the trouble. It is copied before the list is cleared
    // and then kept alone, so another reset soon after returns to the same place.
    const Spot spot = freeSpots_.front();
    freeSpots_.clear();
    freeSpots_.push_back(spot);
    Object& car = object();
    car.setPosition(spot.position);
    car.setRotation(spot.rotation);
    body_->setVelocity(vec3(0.0f));
    body_->setAngularVelocity(vec3(0.0f));
    noProgress_ = 0.0f;
}

// The speed along the heading after the pedals act for one step.
float CarController::driveSpeed(float along, float step) const {
    const DriveInput& in = controls_;
    float speed = along;
    if (in.throttle > 0.0f) {
        const float target = in.reverse ? -reverseSpeed_ : maxSpeed_;
        // Pressing against the way the car rolls brakes it first.
        const bool against = along * target < 0.0f;
        // Rolling at -5 with a target of 16 gives a negative product, so the brake rate of 14
        // applies: at full throttle a 0.02 s step gains 0.28. Once the car rolls forwards, the
        // gain is 0.12.
        const float rate = (against ? brakeDeceleration_ : acceleration_) * in.throttle;
        // A car already beyond its target, say pushed downhill, is not slowed by the throttle.
        if (in.reverse ? speed > target : speed < target)
            speed = moveTowards(speed, target, rate * step);
    }
    if (in.brake > 0.0f) speed = moveTowards(speed, 0.0f, brakeDeceleration_ * in.brake * step);
    return speed;
}

// Turns the heading (faster with speed, the other way when reversing) and keeps the car level.
void CarController::steer(float along, float step) {
    Object& car = object();
    // Signed, so reversing flips the turn and a standing car cannot turn. At speed 2 of 4 it is
    // 0.5, and full right lock turns 70 * 0.5 * 0.02 = 0.7 degrees in a step.
    const float grip = std::clamp(along / fullTurnSpeed_, -1.0f, 1.0f);
    const float turn = controls_.steer * turnRate_ * grip * step;
    const vec3 forward = flatForward(car);
    // Built from the ground heading alone, which drops pitch and roll. The angle is 0 along +z and
    // 90 along +x.
    const quat level = angleAxis(std::atan2(forward.x, forward.z) * kRadToDeg + turn, kUp);
    body_->setAngularVelocity(vec3(0.0f));
    // The rotation is written only when it really differs, so a level car running straight is left
    // alone.
    if (angleBetween(car.forward(), level * vec3(0, 0, 1)) > 1e-3f ||
        angleBetween(car.up(), kUp) > 1e-3f)
        car.setRotation(level);
}

}  // namespace fd
