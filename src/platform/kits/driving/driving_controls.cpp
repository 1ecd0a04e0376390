/*
 * Merges on-screen pedals and the keyboard into one input and hands it to the car on every update.
 * The car holds its input until told otherwise, so hiding or disabling the controls must send an
 * empty one as well as let go of the pedals. The same update brings up the reset button once the
 * car is stuck.
 */
#include "platform/kits/driving/driving_controls.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/kits/driving/car_controller.h"
#include "platform/kits/driving/drive_pedal.h"
#include "platform/ui/canvas.h"

namespace fd {

namespace {

constexpr float kStoppedSpeed = 0.5f;  // below this the down key reverses instead of braking

// The stronger of two inputs, control by control.
DriveInput stronger(const DriveInput& a, const DriveInput& b) {
    DriveInput out;
    // On a tie the first input wins, so a left pedal beats an equally strong right key.
    out.steer = std::abs(a.steer) >= std::abs(b.steer) ? a.steer : b.steer;
    out.reverse = a.reverse || b.reverse;
    // A throttle counts only if its direction matches the result. With one input forwards and the
    // other in reverse, the forward throttle is dropped rather than driving the car backwards.
    out.throttle = std::max(a.reverse == out.reverse ? a.throttle : 0.0f,
                            b.reverse == out.reverse ? b.throttle : 0.0f);
    out.brake = std::max(a.brake, b.brake);
    return out;
}

}  // namespace

void DrivingControls::describe(Describe<DrivingControls>& d) {
    d.field("car", &DrivingControls::car);
    d.field("resetButton", &DrivingControls::resetButton);
    d.op("ResetCar", &DrivingControls::ResetCar);
}

void DrivingControls::ResetCar() {
    if (CarController* target = car.get()) target->resetToRoad();
    // Hiding happens here alone; updates only ever show the button.
    if (Object* button = resetButton.get()) button->setActive(false);
}

void DrivingControls::update() {
    CarController* target = car.get();
    if (!target) return;
    if (!shown()) {
        // A finger may lift while the canvas is hidden, so pedals are let go now rather than still
        // being held when it returns.
        releaseAll();
        target->setControls({});
        return;
    }
    target->setControls(stronger(fromPedals(), fromKeyboard(target->forwardSpeed())));
    // The button stays up even if the car frees itself, until it is used.
    if (Object* button = resetButton.get(); button && target->stuck()) button->setActive(true);
}

void DrivingControls::onDisable() {
    releaseAll();
    if (CarController* target = car.get()) target->setControls({});
}

bool DrivingControls::shown() const {
    const Canvas* canvas = getComponent<Canvas>();
    // Controls without a canvas on their object count as shown.
    return !canvas || canvas->enabled();
}

void DrivingControls::releaseAll() {
    for (DrivePedal* pedal : object().getComponentsInChildren<DrivePedal>(true))
        pedal->release();
}

DriveInput DrivingControls::fromPedals() const {
    DriveInput in;
    for (const DrivePedal* pedal : object().getComponentsInChildren<DrivePedal>()) {
        if (!pedal->held() || !pedal->isActiveAndEnabled()) continue;
        switch (pedal->control()) {
            case DrivePedal::Control::SteerLeft:
                // Left and right add up, so holding both steers straight.
                in.steer -= 1.0f;
                break;
            case DrivePedal::Control::SteerRight:
                in.steer += 1.0f;
                break;
            case DrivePedal::Control::Throttle:
                in.throttle = 1.0f;
                break;
            case DrivePedal::Control::Brake:
                in.brake = 1.0f;
                break;
            case DrivePedal::Control::Reverse:
                in.reverse = true;
                break;
        }
    }
    // The reverse pedal is its own throttle and needs no second finger. Held together with the
    // throttle pedal, it wins.
    if (in.reverse) in.throttle = 1.0f;
    return in;
}

DriveInput DrivingControls::fromKeyboard(float speed) const {
    DriveInput in;
    const Input* input = world().findService<Input>();
    if (!input) return in;
    auto held = [&](Key a, Key b) { return input->getKey(a) || input->getKey(b); };
    if (held(Key::Left, Key::A)) in.steer -= 1.0f;
    if (held(Key::Right, Key::D)) in.steer += 1.0f;
    if (held(Key::Up, Key::W)) in.throttle = 1.0f;
    if (held(Key::Down, Key::S)) {
        // Holding the key brakes from speed down to 0.5 and then reverses. A car already rolling
        // backwards has a negative speed, so it goes straight to reverse.
        if (speed > kStoppedSpeed) {
            in.brake = 1.0f;
        } else {
            in.reverse = true;
            in.throttle = 1.0f;
        }
    }
    // Space brakes in either direction and leaves a held throttle as it is.
    if (input->getKey(Key::Space)) in.brake = 1.0f;
    return in;
}

}  // namespace fd
