#include <gtest/gtest.h>

#include "platform/ui/drag_area.h"
#include "platform/ui/joystick.h"
#include "platform/ui/touch_button.h"
#include "ui_fixture.h"

namespace fd::test {
namespace {

class Controls : public UiFixture {
  protected:
    // An area of 200 x 200 reference pixels on a canvas shown at twice its reference size.
    template <class T>
    T& control(vec2 position) {
        Object& canvas = makeCanvas();
        ui.setScreenSize({2560, 1440});
        Object& area = makeWidget(canvas, {0.5f, 0.5f}, position, {200, 200});
        return area.addComponent<T>();
    }
};

TEST_F(Controls, TheJoystickSetsTheMoveAxesWhileDragged) {
    auto& stick = control<Joystick>({0, 0});
    vec2 c = ui.screenCenter(stick.object());  // the area is 400 screen pixels wide
    ui.pointerDown(c + vec2(100, 0));
    step();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.0f);
    ui.pointerMove(c + vec2(0, -1000));  // far up: clamped to full deflection
    step();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1.0f);
    ui.pointerUp(c);
    step();
    EXPECT_EQ(input.getAxis("Vertical"), 0.0f);
}

TEST_F(Controls, ATouchButtonIsHeldWhileAFingerIsOnIt) {
    auto& jump = control<TouchButton>({0, 0});
    ui.pointerDown(ui.screenCenter(jump.object()), 1);
    step();
    EXPECT_TRUE(input.getButtonDown("Jump"));
    step();
    EXPECT_TRUE(input.getButton("Jump"));
    ui.pointerUp({0, 0}, 1);
    step();
    EXPECT_TRUE(input.getButtonUp("Jump"));

    // Hidden mid-press, it lets go.
    ui.pointerDown(ui.screenCenter(jump.object()), 1);
    step();
    jump.object().setActive(false);
    step(2);
    EXPECT_FALSE(input.getButton("Jump"));
}

TEST_F(Controls, ADragAreaReportsTheFramesMovementAsTheLookAxes) {
    auto& look = control<DragArea>({0, 0});
    vec2 c = ui.screenCenter(look.object());
    ui.pointerDown(c);
    ui.pointerMove(c + vec2(40, 0));    // 20 reference pixels right...
    ui.pointerMove(c + vec2(60, -20));  // ...then 10 more and 10 up
    step();
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), 1.0f);
    step();  // the finger rests
    EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
    ui.pointerUp(c);
}

TEST_F(Controls, TwoFingersSteerAndLookAtOnce) {
    Object& canvas = makeCanvas();
    Object& left = makeWidget(canvas, {0, 0.5f}, {100, 0}, {200, 200});
    Object& right = makeWidget(canvas, {1, 0.5f}, {-100, 0}, {200, 200});
    left.addComponent<Joystick>();
    right.addComponent<DragArea>();
    ui.pointerDown(ui.screenCenter(left) + vec2(0, -100), 0);
    ui.pointerDown(ui.screenCenter(right), 1);
    ui.pointerMove(ui.screenCenter(right) + vec2(-50, 0), 1);
    step();
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), -5.0f);
}

}  // namespace
}  // namespace fd::test
