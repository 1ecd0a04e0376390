#pragma once
// The shipped gameplay scene on a headless engine, played the way a person plays it: widgets
// are pressed through the interface's pointer path, the father is steered with the stick and
// camera axes of the input's scripted source along walks found on the navigation mesh, and the
// car is driven by holding its on-screen pedals. Nobody is moved and no operation is called
// directly.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "frontend/frontend_fixture.h"
#include "level/GameManager.h"
#include "platform/core/math.h"
#include "platform/kits/driving/car_controller.h"
#include "platform/kits/driving/drive_pedal.h"
#include "platform/nav/navigation.h"
#include "platform/ui/canvas.h"

namespace fd::test {

class GameplayTest : public FrontendTest {
  protected:
    using FrontendTest::FrontendTest;
    static constexpr double kStep = 1.0 / 60.0;

    // Starts `level` as the level selection does: the number stored, the scene loaded.
    void play(int level) {
        prefs().setInt("Level", level);
        load("Gameplay");
        world.service<Navigation>().bake();  // the walks below are found on it
    }

    game::GameManager& gm() {
        auto* manager = world.findByType<game::GameManager>();
        if (!manager) throw std::runtime_error("no game manager in the scene");
        return *manager;
    }
    Object& father() { return *gm().Father; }

    // Runs frames until `done` holds or `seconds` of game time pass; true when it held.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (int frames = static_cast<int>(seconds / kStep); frames > 0; --frames) {
            if (done()) return true;
            step(1, kStep);
        }
        return done();
    }
    bool shown(const Ref<Object>& widget) const {
        return widget.get() && widget->activeInHierarchy();
    }
    // Waits for the widget to show, then presses it where it is drawn.
    void press(const Ref<Object>& widget, double within = 30.0) {
        ASSERT_TRUE(runUntil([&] { return shown(widget); }, within))
            << (widget.get() ? widget->path() : std::string("unset widget")) << " never showed";
        world.service<Ui>().tap(*widget);
        step(1, kStep);
    }
    void press(const std::string& name, double within = 30.0) {
        ASSERT_TRUE(runUntil([&] { return world.findObject(name) != nullptr; }, within))
            << name << " never showed";
        world.service<Ui>().tap(*world.findObject(name));
        step(1, kStep);
    }

    // The instruction panel's OK, once it shows.
    void readInstructions() { press(gm().OkButton); }

    // Steps through the open conversation to its close button.
    void talkThrough() {
        while (true) {
            ASSERT_TRUE(runUntil([&] { return shown(gm().NextBtn) || shown(gm().D_OffBtn); }, 10.0))
                << "the dialogue box shows no button";
            bool last = shown(gm().D_OffBtn);
            world.service<Ui>().tap(last ? *gm().D_OffBtn : *gm().NextBtn);
            step(1, kStep);
            if (last) return;
        }
    }

    // The level is won: the success panel shows alone, with no controls left over it.
    void expectSuccessPanel() {
        EXPECT_TRUE(runUntil([&] { return shown(gm().Win); }, 5.0)) << "no success panel";
        EXPECT_FALSE(shown(gm().JoyStick)) << "the on-foot controls show over the success panel";
        EXPECT_FALSE(gm().DrivingCanvas->enabled()) << "the driving controls show over it";
    }

    // Walks the father along the navigation mesh until `arrived` holds.
    bool walkUntil(vec3 goal, const std::function<bool()>& arrived, double seconds = 60.0) {
        InputSource& stick = world.service<Input>().scripted();
        bool done = runUntil(
            [&] {
                if (arrived()) return true;
                steerOnFoot(stick, goal);
                return false;
            },
            seconds);
        stick.setAxis(Axis::Horizontal, 0);
        stick.setAxis(Axis::Vertical, 0);
        stick.setAxis(Axis::MouseX, 0);
        step(1, kStep);
        return done;
    }
    bool walkInto(const Ref<Object>& volume, double seconds = 60.0) {
        Object* target = volume.get();
        if (!target) return false;
        vec3 goal = target->position();
        return walkUntil(
            goal, [&] { return flatDistance(father().position(), goal) < 0.3f; }, seconds);
    }

    // Drives the car through `route` by holding its pedals, until `arrived` holds.
    bool driveUntil(const std::vector<vec3>& route, const std::function<bool()>& arrived,
                    double seconds = 120.0) {
        size_t next = 0;
        bool done = runUntil(
            [&] {
                if (arrived()) return true;
                Object& car = *gm().Car;
                while (next + 1 < route.size() && flatDistance(car.position(), route[next]) < 4.0f)
                    ++next;
                steerCar(car, route[next]);
                return false;
            },
            seconds);
        for (DrivePedal::Control c :
             {DrivePedal::Control::SteerLeft, DrivePedal::Control::SteerRight,
              DrivePedal::Control::Throttle, DrivePedal::Control::Brake})
            holdPedal(c, false);
        return done;
    }

    static float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }
    static float headingOf(vec3 v) { return glm::degrees(std::atan2(v.x, v.z)); }

  private:
    // The stick works in the father's frame; the camera axis swings the view (and with it his
    // heading) round to where he walks.
    void steerOnFoot(InputSource& stick, vec3 goal) {
        Object& dad = father();
        std::vector<vec3> path = world.service<Navigation>().findPath(dad.position(), goal);
        vec3 waypoint = goal;
        for (vec3 corner : path)
            if (flatDistance(corner, dad.position()) > 0.25f) {
                waypoint = corner;
                break;
            }
        vec3 to = waypoint - dad.position();
        to.y = 0.0f;

        if (glm::length(to) < 0.05f) return;
        float turn = wrapAngle(headingOf(to) - headingOf(dad.forward()));
        float radians = glm::radians(turn);
        vec2 local(std::sin(radians), std::cos(radians));
        local /= std::max(std::abs(local.x), std::abs(local.y));
        stick.setAxis(Axis::Horizontal, local.x);
        stick.setAxis(Axis::Vertical, local.y);
        float cameraTurn = 0.0f;
        if (Object* camera = gm().MainCamera.get())
            cameraTurn = wrapAngle(headingOf(to) - headingOf(camera->forward()));
        stick.setAxis(Axis::MouseX, std::clamp(cameraTurn / 90.0f, -1.0f, 1.0f));
    }

    void steerCar(Object& car, vec3 waypoint) {
        vec3 to = waypoint - car.position();
        float angle = wrapAngle(headingOf(to) - headingOf(car.forward()));
        float speed = car.getComponent<CarController>()->forwardSpeed();
        float wanted = std::abs(angle) > 25.0f ? 4.0f : 9.0f;
        holdPedal(DrivePedal::Control::SteerLeft, angle < -5.0f);
        holdPedal(DrivePedal::Control::SteerRight, angle > 5.0f);
        holdPedal(DrivePedal::Control::Throttle, speed < wanted);
        holdPedal(DrivePedal::Control::Brake, speed > wanted + 2.0f);
    }

    // One finger per pedal, pressed where the pedal is drawn and lifted off the screen.
    void holdPedal(DrivePedal::Control control, bool hold) {
        int pointer = 1 + static_cast<int>(control);
        bool held = std::find(held_.begin(), held_.end(), pointer) != held_.end();
        if (hold == held) return;
        Ui& ui = world.service<Ui>();
        if (!hold) {
            ui.pointerUp(ui.screenSize() * 2.0f, pointer);
            held_.erase(std::find(held_.begin(), held_.end(), pointer));
            return;
        }
        for (DrivePedal* pedal : world.findAllByType<DrivePedal>())
            if (pedal->control() == control &&
                ui.hitTest(ui.screenCenter(pedal->object())) == &pedal->object()) {
                ui.pointerDown(ui.screenCenter(pedal->object()), pointer);
                held_.push_back(pointer);
                return;
            }
    }

    std::vector<int> held_;
};

}  // namespace fd::test
