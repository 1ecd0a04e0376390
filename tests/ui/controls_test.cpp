/*
 * Drives the on-screen controls through fake pointer events and checks what the game would read
 * from them. Most tests follow one path: build a canvas with a widget, send pointer calls to the
 * UI, step a frame, then read the input axes and buttons. The step matters, because the values are
 * checked per frame and not straight after a pointer call. The last test loads its widgets from
 * JSON and checks instead that an interrupted press has no later effect.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/canvas_group.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/joystick.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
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
    // Half the area's width is 200 screen pixels, so 100 to the right of the centre is a
    // deflection of 0.5.
    ui.pointerDown(c + vec2(100, 0));
    step();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.0f);
    // Pointer positions grow downwards, so a negative y offset is up, while the Vertical axis is
    // positive upwards.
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
    // The press edge is checked in the first frame after the touch and the held state in the one
    // after it.
    step();
    EXPECT_TRUE(input.getButtonDown("Jump"));
    step();
    EXPECT_TRUE(input.getButton("Jump"));
    // The lift lands far from the button. It still releases it, since the release goes by pointer
    // id 1 and not by what lies under the finger.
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
    // Both moves fall in one frame and add up: 60 screen pixels right are 30 reference pixels, and
    // at 0.1 per reference pixel that gives 3. The 20 screen pixels up give 1 in the same way.
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), 1.0f);
    step();  // the finger rests
    EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
    ui.pointerUp(c);
}

// Each pointer id stays with the widget it went down on, so finger 1 dragging on the right does
// not disturb the stick held by finger 0.
TEST_F(Controls, TwoFingersSteerAndLookAtOnce) {
    Object& canvas = makeCanvas();
    Object& left = makeWidget(canvas, {0, 0.5f}, {100, 0}, {200, 200});
    Object& right = makeWidget(canvas, {1, 0.5f}, {-100, 0}, {200, 200});
    left.addComponent<Joystick>();
    right.addComponent<DragArea>();
    // Here the expected values fit a canvas at scale one: 100 pixels is the stick's full radius,
    // and the 50 pixel drag to the left reads as -5.
    ui.pointerDown(ui.screenCenter(left) + vec2(0, -100), 0);
    ui.pointerDown(ui.screenCenter(right), 1);
    ui.pointerMove(ui.screenCenter(right) + vec2(-50, 0), 1);
    step();
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), -5.0f);
}

// Every pressable kind, pressed and then hidden or disabled in each way under the finger: it lets
// go at once, and when it shows again the rest of that press (a drag, the lift) does nothing.
TEST_F(Controls, AWidgetThatStopsTakingThePressLetsGoOfIt) {
    // Listener list shared by the kinds that have callbacks; each call lands in the Recorder's
    // calls, which is how a reaction is noticed.
    const std::string record = R"([{"target": "#rec", "op": "Clicked"}])";
    struct Kind {
        const char* name;
        std::string components;  // beside the widget's rectangle, image and canvas group
        std::string children;
        // What is still wrong once the widget has shown again, or "".
        std::function<std::string(const Recorder&)> wrong;
    };
    auto noCalls = [](const Recorder& rec) { return rec.calls.empty() ? "" : "it reacted"; };
    // Value widgets start at 0.5 so that a drag still in force has room to change the value and
    // fire the callback. Pointer events differ from the rest: exactly one call is expected, the
    // release delivered when the press is cut short, and the real lift must not add a second.
    const std::vector<Kind> kinds = {
        {"touch button", R"({"type": "TouchButton"})", "",
         [&](const Recorder&) { return input.getButton("Jump") ? "Jump is held" : ""; }},
        {"joystick", R"({"type": "Joystick"})", "",
         [&](const Recorder&) {
             // Reads the stick itself rather than the input axes, so a deflection left behind in
             // the widget shows up too.
             return world.findByType<Joystick>()->axes() != vec2(0.0f) ? "it is deflected" : "";
         }},
        {"drag area", R"({"type": "DragArea"})", "",
         [&](const Recorder&) { return input.getAxis("Mouse X") != 0.0f ? "the view turns" : ""; }},
        {"pointer events", R"({"type": "PointerEvents", "onPointerUp": )" + record + "}", "",
         [](const Recorder& rec) { return rec.calls.size() == 1 ? "" : "not lifted once"; }},
        {"button", R"({"type": "Button", "onClick": )" + record + "}", "", noCalls},
        {"toggle", R"({"type": "Toggle", "onValueChanged": )" + record + "}", "", noCalls},
        {"scroll bar",
         R"({"type": "ScrollBar", "value": 0.5, "size": 0, "onValueChanged": )" + record + "}", "",
         noCalls},
        {"slider", R"({"type": "Slider", "value": 0.5, "onValueChanged": )" + record + "}", "",
         noCalls},
        {"scroll view",
         R"({"type": "ScrollView", "content": {"object": "#row", "component": "RectTransform"},
             "scrollbar": {"object": "#bar", "component": "ScrollBar"}})",
         R"({"id": "bar", "components": [{"type": "ScrollBar", "value": 0.5,
                                          "onValueChanged": )" +
             record + R"(}]},
            {"id": "row", "components": [{"type": "RectTransform", "sizeDelta": [800, 100]}]})",
         noCalls},
    };
    struct Way {
        const char* name;
        // Called with off set to true to interrupt the press and with false to undo it.
        std::function<void(Object& widget, bool off)> apply;
    };
    const std::vector<Way> ways = {
        {"hidden", [](Object& w, bool off) { w.setActive(!off); }},
        {"its canvas off",
         [](Object& w, bool off) { w.parent()->getComponent<Canvas>()->setEnabled(!off); }},
        {"its group not interactable",
         [](Object& w, bool off) { w.getComponent<CanvasGroup>()->setInteractable(!off); }},
        {"disabled",
         [](Object& w, bool off) {
             // Goes through the common base class, so one loop covers whichever control the kind
             // put on the widget.
             for (PointerHandler* h : w.getComponents<PointerHandler>())
                 h->setEnabled(!off);
         }},
    };
    for (const Kind& kind : kinds)
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(kind.name) + ", " + way.name);
            Recorder& rec = load(R"({"id": "canvas", "components": [{"type": "Canvas"}],
                "children": [{"id": "w", "components": [
                  {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"},
                  {"type": "CanvasGroup"}, )" +
                                 kind.components + R"(], "children": [)" + kind.children + "]}]}");
            // The widget is the only object with a CanvasGroup, so it can be found by type
            // whatever the kind is.
            Object& widget = world.findByType<CanvasGroup>()->object();
            vec2 centre = ui.screenCenter(widget);
            ui.pointerDown(centre);
            step();
            rec.calls.clear();  // what the press itself did
            way.apply(widget, true);
            // The widget stays off for a whole frame before it returns, with the finger still
            // down.
            step();
            way.apply(widget, false);
            // 60 pixels is less than half the widget's width of 200, so the finger is still over
            // it and a press wrongly kept would turn the lift into a click.
            ui.pointerMove(centre + vec2(60, 0));
            step();
            EXPECT_EQ(kind.wrong(rec), "") << "after a drag";
            ui.pointerUp(centre + vec2(60, 0));
            step();
            EXPECT_EQ(kind.wrong(rec), "") << "after the lift";
            // Lookups by type must find the next round's objects, so the canvas with its children
            // and the recorder both go before the next load.
            world.destroy(*widget.parent());
            world.destroy(rec.object());
            step();
        }
}

}  // namespace
}  // namespace fd::test
