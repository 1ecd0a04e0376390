/*
 * Drives buttons, toggles, scroll bars, sliders and fill images and checks the values they end on
 * and the callbacks they make. Most tests load a small scene from JSON text, find the widget by
 * type and act on it through Ui or its setters. Bindings written in the scene report to the
 * Recorder that load() returns, while run-time listeners write to that same list or to a local
 * one, so both routes can be compared.
 */
#include <gtest/gtest.h>

#include "platform/ui/pointer_events.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/slider_sweep.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace fd::test {
namespace {

using Calls = std::vector<std::string>;

// One canvas at the reference size, so screen pixels equal reference pixels.
std::string onCanvas(const std::string& children) {
    // The argument is spliced into a JSON array, so several children need commas between them and
    // none after the last.
    return R"({"id": "canvas", "components": [{"type": "Canvas"}], "children": [)" + children +
           "]}";
}

TEST_F(UiFixture, ButtonsCallSceneBindingsThenRunTimeListeners) {
    Recorder& rec = load(onCanvas(R"(
        {"id": "b", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": "#rec", "op": "Clicked"}]}]})"));
    auto& button = *world.findByType<Button>();
    ListenerId first = button.addListener([&] { rec.calls.push_back("first"); });
    button.addListener([&] { rec.calls.push_back("second"); });
    ui.tap(button.object());
    EXPECT_EQ(rec.calls, (Calls{"Clicked", "first", "second"}));

    rec.calls.clear();
    EXPECT_TRUE(button.removeListener(first));
    EXPECT_FALSE(button.removeListener(first));
    ui.tap(button.object());
    EXPECT_EQ(rec.calls, (Calls{"Clicked", "second"}));

    rec.calls.clear();
    // Only the run-time listeners go; the binding read from the scene stays.
    button.removeAllListeners();
    ui.tap(button.object());
    EXPECT_EQ(rec.calls, (Calls{"Clicked"}));
}

// A listener that swaps the listeners (a button changing its job on its first press) takes
// effect from the next click.
TEST_F(UiFixture, ListenersChangedDuringAClickApplyFromTheNextOne) {
    Button& button = world.createObject().addComponent<Button>();
    Calls calls;
    button.addListener([&] {
        calls.push_back("first press");
        button.removeAllListeners();
        button.addListener([&] { calls.push_back("second press"); });
    });
    button.addListener([&] { calls.push_back("also first"); });
    // The first click still runs "also first" although the listener before it emptied the list,
    // and does not run the one just added. The second click finds only "second press".
    button.click();
    button.click();
    EXPECT_EQ(calls, (Calls{"first press", "also first", "second press"}));
}

TEST_F(UiFixture, FillAmountIsClampedToZeroOne) {
    Image& image = world.createObject().addComponent<Image>();
    for (auto [set, read] : {std::pair{0.375f, 0.375f}, {1.5f, 1.0f}, {-0.2f, 0.0f}}) {
        image.setFillAmount(set);
        EXPECT_FLOAT_EQ(image.fillAmount(), read) << set;
    }
    // A bar that keeps growing rests at exactly 1.
    image.setFillAmount(0.99f);
    // Four steps reach about 0.9984 and the fifth would give 1.0005, so the last one is clamped.
    // The exact comparison below relies on that.
    for (int i = 0; i < 5; ++i)
        image.setFillAmount(image.fillAmount() + 0.0021f);
    EXPECT_EQ(image.fillAmount(), 1.0f);

    load(R"({"components": [{"type": "Image", "fillAmount": 3, "fillMethod": "radial"}]})");
    // The image made at the top of the test is still in the world, so the loaded one is taken from
    // the back of the list.
    Image* loaded = world.findAllByType<Image>().back();
    EXPECT_EQ(loaded->fillAmount(), 1.0f);
    EXPECT_EQ(loaded->fillMethod(), FillMethod::Radial);
}

TEST_F(UiFixture, ATogglesClickFlipsItAndEveryChangeCallsItsBindings) {
    Recorder& rec = load(onCanvas(R"(
        {"id": "t", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Toggle", "isOn": false, "graphic": "#check",
           "onValueChanged": [{"target": "#rec", "op": "Named", "arg": "changed"}]}],
         "children": [{"id": "check", "components": [{"type": "Image"}]}]})"));
    auto& toggle = *world.findByType<Toggle>();
    Object& check = *toggle.object().child(0);
    EXPECT_FALSE(check.activeSelf());  // shown as the scene sets the toggle
    std::vector<bool> seen;
    toggle.addListener([&](bool on) { seen.push_back(on); });

    ui.tap(toggle.object());
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.activeSelf());
    toggle.setIsOn(true);  // no change, no call
    toggle.setIsOn(false);
    EXPECT_FALSE(check.activeSelf());
    // Two changes reach both kinds of callback: the tap and setIsOn(false). The binding passes its
    // fixed arg, the listener the new value.
    EXPECT_EQ(rec.calls, (Calls{"changed", "changed"}));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(UiFixture, AScrollBarFollowsTheDragAndReportsChanges) {
    Recorder& rec = load(onCanvas(R"(
        {"components": [{"type": "RectTransform", "sizeDelta": [200, 20]}, {"type": "Image"},
          {"type": "ScrollBar", "value": 0.5, "size": 0.2,
           "onValueChanged": [{"target": "#rec", "op": "Clicked"}]}]})"));
    auto& bar = *world.findByType<ScrollBar>();
    std::vector<float> seen;
    bar.addListener([&](float v) { seen.push_back(v); });
    Rect r = ui.screenRect(bar.object());
    // The handle is 40 of the 200 pixels, so its centre travels from 20 to 180.
    ui.pointerDown({r.min.x + 20, r.center().y});
    ui.pointerMove({r.min.x + 60, r.center().y});
    ui.pointerMove({r.max.x + 50, r.center().y});
    ui.pointerMove({r.max.x + 60, r.center().y});  // still 1: no change
    ui.pointerUp({r.max.x + 60, r.center().y});
    // The press at 20 already moves the value from 0.5 to 0. The move to 60 gives (60 - 20) / 160
    // = 0.25, and the one past the right end is clamped to 1, so the drag goes on outside the bar.
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 1.0f}));
    EXPECT_EQ(rec.calls.size(), 3u);

    bar.setValue(-3);
    EXPECT_EQ(bar.value(), 0.0f);
}

TEST_F(UiFixture, ASliderMapsTheDragOntoItsRange) {
    load(onCanvas(R"(
        {"components": [{"type": "RectTransform", "sizeDelta": [200, 20]}, {"type": "Image"},
          {"type": "Slider", "min": 10, "max": 20, "value": 12}]})"));
    auto& slider = *world.findByType<Slider>();
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.2f);
    Rect r = ui.screenRect(slider.object());
    // The whole width maps onto the range, with no inset for a handle: the centre gives 10 + 0.5 *
    // 10 = 15, and 150 of 200 pixels gives 17.5 on the press itself, before the release.
    ui.tap(slider.object());
    EXPECT_FLOAT_EQ(slider.value(), 15.0f);
    ui.pointerDown({r.min.x + 150, r.center().y});
    EXPECT_FLOAT_EQ(slider.value(), 17.5f);
    ui.pointerUp({r.min.x + 150, r.center().y});
    slider.setValue(25);
    EXPECT_FLOAT_EQ(slider.value(), 20.0f);
}

// A gauge runs up and down its range on scaled time and starts from the bottom when shown again.
TEST_F(UiFixture, ASweptSliderRunsUpAndDownItsRange) {
    load(onCanvas(R"(
        {"components": [{"type": "RectTransform", "sizeDelta": [200, 20]}, {"type": "Image"},
          {"type": "Slider", "min": 10, "max": 20}, {"type": "SliderSweep", "period": 2}]})"));
    auto& slider = *world.findByType<Slider>();
    // A period of 2 covers the way up and back, one second each. The waits add up, so the checks
    // fall at 0.5, 1, 1.5 and 2 seconds.
    for (auto [seconds, value] :
         {std::pair{0.5, 15.0f}, {0.5, 20.0f}, {0.5, 15.0f}, {0.5, 10.0f}}) {
        run(seconds);
        EXPECT_NEAR(slider.value(), value, 0.1f);
    }
    // Brings the gauge near 19, so that reading about 10 after it is hidden and shown proves a
    // restart.
    run(0.9);
    slider.object().setActive(false);
    slider.object().setActive(true);
    step();
    EXPECT_NEAR(slider.value(), 10.0f, 0.2f);
    world.time().setScale(0.0f);
    // At normal scale this half second would carry the gauge to about 15.
    run(0.5);
    EXPECT_NEAR(slider.value(), 10.0f, 0.2f) << "a paused game stops the gauge";
}

// A hold button: pressed while the finger is down, released when it lifts, even off the button.
TEST_F(UiFixture, PointerEventsCallTheirBindingsOnPressAndRelease) {
    Recorder& rec = load(onCanvas(R"(
        {"components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
          {"type": "PointerEvents",
           "onPointerDown": [{"target": "#rec", "op": "Named", "arg": "down"}],
           "onPointerUp": [{"target": "#rec", "op": "Named", "arg": "up"}]}]})"));
    Object& hold = world.findByType<PointerEvents>()->object();
    ui.pointerDown(ui.screenCenter(hold));
    // Checked before the release, to show that the press is reported at once and not together with
    // the lift.
    EXPECT_EQ(rec.calls, (Calls{"down"}));
    ui.pointerMove({1, 1});
    ui.pointerUp({1, 1});
    EXPECT_EQ(rec.calls, (Calls{"down", "up"}));
}

}  // namespace
}  // namespace fd::test
