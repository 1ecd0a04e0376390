/*
 * Tests the car on a flat square: its speeds, steering, drag, brake and repeatability, then the
 * on-screen controls that feed it and offer a reset. Town builds a small world with a ground box
 * and a car, and its drive method sets the controls and runs fixed steps. The tests of
 * DrivingControls set pedals or keys instead and run the frames themselves, because that component
 * passes its own reading to the car.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/kits/driving/car_controller.h"
#include "platform/kits/driving/drive_pedal.h"
#include "platform/kits/driving/driving_controls.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas.h"
#include "support/fixture.h"

namespace fd::test {
namespace {

// A flat town square with the car on it, one physics step per frame.
struct Town {
    // The world comes first because physics is built on it, and members are destroyed in reverse
    // order, so physics and input go before the world does. The car and body pointers refer to
    // components on an object of that world and own nothing.
    World world;
    Physics physics{world};
    Input input;
    CarController* car = nullptr;
    Rigidbody* body = nullptr;

    Town() {
        world.setService<Input>(&input);
        world.addSubsystem(input);
        Object& ground = world.createObject("Ground");
        // The ground box is 1 thick and centred at -0.5, which puts its top face at y = 0.
        ground.setPosition(vec3(0, -0.5f, 0));
        ground.addComponent<BoxCollider>().setSize(vec3(400, 1, 400));
        Object& o = world.createObject("Car");
        o.setPosition(vec3(0, 0.02f, 0));
        body = &o.addComponent<Rigidbody>();
        body->setMass(1200);
        body->setDrag(0.05f);
        // A rounded underside lets it ride up kerbs.
        auto& hull = o.addComponent<CapsuleCollider>();
        hull.setDirection(CapsuleCollider::Axis::Z);
        hull.setRadius(0.5f);
        hull.setHeight(4.0f);
        // A radius of 0.5 with the centre 0.5 up puts the lowest point of the hull at the car's
        // origin, so the start height of 0.02 is the gap to the ground.
        hull.setCenter(vec3(0, 0.5f, 0));
        car = &o.addComponent<CarController>();
    }
    // Sets the controls once and leaves them for the whole stretch. Adding 0.5 before the cast
    // rounds to the nearest step count, so a quotient of 49.99 runs 50 steps and not 49.
    void drive(DriveInput in, double seconds) {
        car->setControls(in);
        for (int i = 0; i < static_cast<int>(seconds / Time::kFixedStep + 0.5); ++i)
            world.frame(Time::kFixedStep);
    }
    Object& object() { return car->object(); }
    float speed() { return glm::length(body->velocity()); }
};

class Driving : public ::testing::Test {
  protected:
    Driving() { log::setQuiet(true); }
    Town town;
};

TEST_F(Driving, AcceleratesAlongItsHeadingUpToItsTopSpeed) {
    town.drive({.throttle = 1}, 1.0);
    EXPECT_NEAR(town.car->forwardSpeed(), 6.0f, 0.3f);
    town.drive({.throttle = 1}, 5.0);
    EXPECT_NEAR(town.car->forwardSpeed(), town.car->maxSpeed(), 0.3f);
    EXPECT_GT(town.object().position().z, 40.0f);
    EXPECT_NEAR(town.object().position().x, 0.0f, 0.01f);

    // Throttle stays the amount and reverse picks the direction. The car is at top speed forward
    // here, so the six seconds cover both slowing down and backing up to full reverse speed.
    town.drive({.throttle = 1, .reverse = true}, 6.0);
    EXPECT_NEAR(town.car->forwardSpeed(), -town.car->reverseSpeed(), 0.3f);
}

TEST_F(Driving, SteersRightAndLeftWithoutSliding) {
    town.drive({.throttle = 1}, 2.0);
    town.drive({.steer = 1, .throttle = 0.5f}, 1.0);
    // Measured about +y from +z, so a positive angle is a turn toward +x.
    float heading = signedAngle(vec3(0, 0, 1), town.object().forward(), vec3(0, 1, 0));
    EXPECT_GT(heading, 45.0f);
    EXPECT_GT(town.object().position().x, 1.0f) << "turned toward +x, its right";
    vec3 v = town.body->velocity();
    // A dot product of 0.97 allows about 14 degrees between the direction of travel and the
    // heading.
    EXPECT_GT(glm::dot(glm::normalize(v), town.object().forward()), 0.97f) << "tyres grip";

    town.drive({.steer = -1, .throttle = 0.5f}, 2.0);
    // The left turn has to undo at least 60 degrees: from a heading of 50 the car must end below
    // -10.
    EXPECT_LT(signedAngle(vec3(0, 0, 1), town.object().forward(), vec3(0, 1, 0)), heading - 60);
}

TEST_F(Driving, DragStopsItOrLetsItRoll) {
    struct Case {
        float drag;
        // Both bounds are strict. With drag 5 or 6 the speed must fall under 0.2 yet not be
        // exactly zero; with 0.05 the 100 sets no real limit and the car must still do more than
        // 8.
        float below, above;
    };
    for (Case c : {Case{5, 0.2f, 0}, Case{6, 0.2f, 0}, Case{0.05f, 100, 8}}) {
        // Each case takes a fresh Town, so the speed and drag left by one do not reach the next.
        Town t;
        t.drive({.throttle = 1}, 2.0);
        ASSERT_GT(t.speed(), 10.0f);
        t.body->setDrag(c.drag);
        // Empty controls mean neither throttle nor brake, which leaves the drag to slow the car.
        t.drive({}, 2.0);
        EXPECT_LT(t.speed(), c.below) << "drag " << c.drag;
        EXPECT_GT(t.speed(), c.above) << "drag " << c.drag;
    }
}

TEST_F(Driving, BrakeStopsIt) {
    town.drive({.throttle = 1}, 2.0);
    town.drive({.brake = 1}, 1.5);
    EXPECT_LT(town.speed(), 0.1f);
}

TEST_F(Driving, DisabledOrParkedItDoesNothing) {
    town.car->setEnabled(false);
    town.drive({.throttle = 1}, 1.0);
    EXPECT_LT(town.speed(), 0.01f);
    // The controller is switched on again so that the second half tests the kinematic body alone.
    // The position is then compared exactly, since a parked car may not creep at all.
    town.car->setEnabled(true);
    town.body->setKinematic(true);
    vec3 parked = town.object().position();
    town.drive({.throttle = 1}, 1.0);
    EXPECT_EQ(town.object().position(), parked);
}

TEST_F(Driving, StandsStillAtRestAndStaysUprightOverAKerb) {
    // The car starts slightly above the ground; this second lets it settle before its resting
    // place is noted.
    town.drive({}, 1.0);
    vec3 rest = town.object().position();
    quat facing = town.object().rotation();
    town.drive({}, 3.0);
    EXPECT_LT(glm::distance(town.object().position(), rest), 1e-3f);
    EXPECT_LT(angleBetween(town.object().forward(), facing * vec3(0, 0, 1)), 0.01f);

    Object& kerb = town.world.createObject("Kerb");
    // At 0.15 high and centred at 0.075 the kerb stands on the ground. Its turn of 20 degrees
    // makes the car meet it at a slant, which would twist or tip a car that is not held upright.
    kerb.setPosition(vec3(0, 0.075f, 30));
    kerb.setRotation(angleAxis(20, vec3(0, 1, 0)));
    kerb.addComponent<BoxCollider>().setSize(vec3(30, 0.15f, 0.4f));
    town.drive({.throttle = 1}, 4.0);
    EXPECT_GT(town.object().position().z, 31.0f) << "over the kerb";
    // An up.y of 0.999 allows a tilt of about 2.6 degrees.
    EXPECT_GT(town.object().up().y, 0.999f);
}

TEST_F(Driving, SameInputsGiveTheSamePositionsTwice) {
    auto run = [] {
        Town t;
        t.drive({.throttle = 1}, 1.5);
        t.drive({.steer = 0.7f, .throttle = 1}, 1.0);
        t.drive({.brake = 0.5f}, 1.0);
        return std::make_pair(t.object().position(), t.object().rotation());
    };
    auto a = run(), b = run();
    // Exact equality is meant: two fresh towns given the same inputs must agree to the last bit of
    // rounding, so a tolerance here would hide a loss of determinism.
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
}

TEST_F(Driving, ControlsFeedPedalsAndKeysOnlyWhileTheCanvasIsOn) {
    Object& panel = town.world.createObject("DrivingCanvas");
    auto& canvas = panel.addComponent<Canvas>();
    auto& controls = panel.addComponent<DrivingControls>();
    controls.car = town.car;
    Object& pedal = town.world.createObject("Throttle", &panel);
    auto& throttle = pedal.addComponent<DrivePedal>();
    Object& left = town.world.createObject("Left", &panel);
    left.addComponent<DrivePedal>().setControl(DrivePedal::Control::SteerLeft);

    // The pedals are pressed directly, without a pointer going through the UI. The throttle pedal
    // was given no control, so the expected input below also fixes what a pedal does by default.
    throttle.pointerDown({});
    left.getComponent<DrivePedal>()->pointerDown({});
    town.world.frame(Time::kFixedStep);
    EXPECT_EQ(town.car->controls(), (DriveInput{.steer = -1, .throttle = 1}));

    canvas.setEnabled(false);
    town.world.frame(Time::kFixedStep);
    EXPECT_EQ(town.car->controls(), DriveInput{});
    EXPECT_FALSE(throttle.held()) << "hidden under the finger: let go";

    canvas.setEnabled(true);
    town.input.scripted().setKey(Key::D, true);
    town.input.scripted().setKey(Key::Down, true);
    town.world.frame(Time::kFixedStep);
    // The pedals were let go while the canvas was off, so the keys alone speak here: D steers
    // right, and Down gives both throttle and reverse.
    EXPECT_EQ(town.car->controls(), (DriveInput{.steer = 1, .throttle = 1, .reverse = true}))
        << "down at a standstill reverses";
}

// Pressing on against a wall gets the car nowhere: after its few seconds the controls offer the
// reset, which puts the car back where it drove freely, stopped, and hides the offer again.
TEST_F(Driving, AStuckCarIsOfferedTheResetToWhereItDroveFreely) {
    Object& wall = town.world.createObject("Wall");
    wall.setPosition(vec3(0, 1, 40));
    wall.addComponent<BoxCollider>().setSize(vec3(20, 2, 1));
    Object& panel = town.world.createObject("DrivingCanvas");
    panel.addComponent<Canvas>();
    auto& controls = panel.addComponent<DrivingControls>();
    controls.car = town.car;
    Object& offer = town.world.createObject("Reset", &panel);
    offer.setActive(false);
    controls.resetButton = &offer;
    // A key is used and not drive(), because DrivingControls hands its own reading to the car as
    // the frames run.
    town.input.scripted().setKey(Key::Up, true);

    float reached = 0.0f;
    // Stops as soon as the reset is offered, or after 400 frames, so a missing offer fails the
    // assertion below and does not hang the test.
    for (int i = 0; i < 50 * 8 && !offer.activeSelf(); ++i) {
        town.world.frame(Time::kFixedStep);
        reached = std::max(reached, town.object().position().z);
    }
    ASSERT_TRUE(offer.activeSelf()) << "no reset offered";
    // The wall's near face is at z = 39.5, so passing 35 shows the offer did not come while the
    // car was still on its way.
    EXPECT_GT(reached, 35.0f) << "offered before it got to the wall";
    EXPECT_LT(town.object().position().z, 40.0f);

    town.input.scripted().setKey(Key::Up, false);
    controls.ResetCar();
    EXPECT_FALSE(offer.activeSelf());
    // No frame runs between ResetCar and these checks, so the move, the stop and the hidden offer
    // must all take effect within the call.
    EXPECT_LT(town.object().position().z, 32.0f);
    EXPECT_LT(town.speed(), 0.01f);
    EXPECT_FALSE(town.car->stuck());

    // Driving along, it is never stuck.
    town.drive({.throttle = 1}, 1.0);
    EXPECT_FALSE(town.car->stuck());
}

}  // namespace
}  // namespace fd::test
