// Keys reach the buttons the pointer can reach: the default and cancel buttons, a focus moved by
// Tab and the arrows, and nothing under a modal panel; the wheel and a drag that starts on a
// button scroll the row they sit in.
#include <gtest/gtest.h>

#include "platform/ui/scroll_bar.h"
#include "ui_fixture.h"

namespace fd::test {
namespace {

std::string button(const std::string& name, int x, const std::string& flags = "") {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "anchoredPosition": [)" +
           std::to_string(x) + R"(, 0],
         "sizeDelta": [100, 50]},
        {"type": "Image"},
        {"type": "Button")" +
           flags + R"(, "onClick": [{"target": "#rec", "op": "Named", "arg": ")" + name +
           R"("}]}]})";
}

class Keys : public UiFixture {
  protected:
    // The play screen: a pause button (cancel), a help button and an OK (default).
    Recorder& screen() {
        return load(R"({"name": "hud", "components": [{"type": "Canvas"}], "children": [)" +
                    button("pause", -300, R"(, "isCancel": true)") + ", " + button("help", -150) +
                    ", " + button("ok", 200, R"(, "isDefault": true)") + "]}");
    }
    // A panel over it, its dimmer covering the whole screen; its buttons report to a recorder
    // of their own.
    Recorder& openPanel() {
        load(R"({"id": "panel", "name": "panel", "components": [{"type": "Canvas", "sortOrder": 5}],
                 "children": [
                   {"name": "dimmer", "components": [
                     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"type": "Image", "color": "#00000080"}]}, )" +
             button("resume", -150, R"(, "isDefault": true, "isCancel": true)") + ", " +
             button("home", 150) + "]}");
        return *world.findAllByType<Recorder>().back();
    }
    KeyNavigation& keys = ui.keys();
};

TEST_F(Keys, SubmitAndCancelPressTheDefaultAndTheCancelButton) {
    Recorder& rec = screen();
    EXPECT_TRUE(keys.command(NavCommand::Submit));
    EXPECT_TRUE(keys.command(NavCommand::Cancel));
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"ok", "pause"}));

    world.findObject("ok")->setActive(false);
    EXPECT_FALSE(keys.command(NavCommand::Submit)) << "a key no button takes keeps its meaning";
    EXPECT_EQ(rec.calls.size(), 2u);
}

TEST_F(Keys, AModalPanelHidesTheButtonsUnderIt) {
    Recorder& under = screen();
    Recorder& panel = openPanel();
    EXPECT_TRUE(keys.command(NavCommand::Cancel));
    EXPECT_TRUE(keys.command(NavCommand::Submit));
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"resume", "resume"}));
    EXPECT_TRUE(under.calls.empty());
    for (int i = 0; i < 5; ++i) {
        keys.command(NavCommand::Next);
        Object* focus = keys.focused();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus->name() == "resume" || focus->name() == "home") << focus->name();
    }
}

TEST_F(Keys, TabAndTheArrowsMoveAFocusThatEnterPresses) {
    Recorder& rec = screen();
    EXPECT_EQ(keys.focused(), nullptr);
    ASSERT_TRUE(keys.command(NavCommand::Next));
    EXPECT_EQ(keys.focused()->name(), "ok") << "the focus starts at the default button";
    keys.command(NavCommand::Next);
    EXPECT_EQ(keys.focused()->name(), "pause") << "and wraps round in drawing order";
    keys.command(NavCommand::Previous);
    keys.command(NavCommand::Previous);
    EXPECT_EQ(keys.focused()->name(), "help");
    keys.command(NavCommand::Submit);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"help"}));

    // Hidden, the focused button lets go of the focus and Enter is the default's again.
    world.findObject("help")->setActive(false);
    EXPECT_EQ(keys.focused(), nullptr);
    keys.command(NavCommand::Submit);
    EXPECT_EQ(rec.calls.back(), "ok");
}

TEST_F(Keys, TheArrowsSteerWhileAStickIsOnScreen) {
    screen();
    load(R"({"components": [{"type": "Canvas"}], "children": [{"name": "stick", "components": [
           {"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [150, 150]},
           {"type": "Image"}, {"type": "Joystick"}]}]})");
    EXPECT_FALSE(keys.command(NavCommand::Next, true));
    EXPECT_EQ(keys.focused(), nullptr);
    EXPECT_TRUE(keys.command(NavCommand::Next)) << "Tab still moves the focus";
    world.findObject("stick")->setActive(false);
    EXPECT_TRUE(keys.command(NavCommand::Next, true));
}

// A row 1000 wide in a viewport 400 wide, with a button on it.
class Row : public UiFixture {
  protected:
    Row() {
        rec = &load(R"({"components": [{"type": "Canvas"}], "children": [
          {"name": "viewport", "components": [
             {"type": "RectTransform", "sizeDelta": [400, 100]},
             {"type": "Image"},
             {"type": "ScrollView", "content": "#row", "scrollbar": "#bar"}],
           "children": [{"id": "row", "components": [
             {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
              "sizeDelta": [1000, 100]}],
             "children": [)" +
                    button("level", 0) + R"(]}]},
          {"id": "bar", "components": [
             {"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [400, 20]},
             {"type": "Image"}, {"type": "ScrollBar", "size": 0.2}]}]})");
        bar = world.findByType<ScrollBar>();
    }
    Recorder* rec = nullptr;
    ScrollBar* bar = nullptr;
};

TEST_F(Row, TheWheelOverAButtonScrollsTheRow) {
    vec2 at = ui.screenCenter(*world.findObject("level"));
    EXPECT_TRUE(ui.scroll(at, {0, -1}));  // towards the player: on along the row
    float after = bar->value();
    EXPECT_GT(after, 0.0f);
    ui.scroll(at, {0, 1});
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    EXPECT_FALSE(ui.scroll({5, 5}, {0, -1})) << "nothing under the pointer";
}

TEST_F(Row, ADragThatStartsOnAButtonScrollsTheRowAndDoesNotClick) {
    vec2 at = ui.screenCenter(*world.findObject("level"));
    ui.pointerDown(at);
    ui.pointerMove(at - vec2(5, 0));  // a tremble stays a press
    ui.pointerMove(at - vec2(120, 0));
    ui.pointerUp(at - vec2(120, 0));
    EXPECT_GT(bar->value(), 0.0f);
    EXPECT_TRUE(rec->calls.empty());

    ui.pointerDown(at);
    ui.pointerMove(at - vec2(5, 0));
    ui.pointerUp(at);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"level"}));
}

// Ten buttons on a row three screens long: moving the focus on scrolls the row, so the keys
// reach the last button too.
TEST_F(UiFixture, MovingTheFocusAlongARowScrollsItIntoView) {
    std::string buttons;
    for (int i = 0; i < 10; ++i)
        buttons += (i ? ", " : "") + button("level" + std::to_string(i), -1350 + 300 * i);
    load(R"({"components": [{"type": "Canvas"}], "children": [
      {"name": "viewport", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 220]},
         {"type": "Image"},
         {"type": "ScrollView", "content": "#row", "scrollbar": "#bar"}],
       "children": [{"id": "row", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
          "sizeDelta": [3000, 200]}],
         "children": [)" +
         buttons + R"(]}]},
      {"id": "bar", "components": [
         {"type": "RectTransform", "anchoredPosition": [0, 300], "sizeDelta": [400, 20]},
         {"type": "Image"}, {"type": "ScrollBar", "size": 0.2}]}]})");
    step();
    EXPECT_EQ(ui.keys().focused(), nullptr);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(ui.keys().command(NavCommand::Next, true));
        step();  // the row moves at the end of the frame
        ASSERT_NE(ui.keys().focused(), nullptr);
        EXPECT_EQ(ui.keys().focused()->name(), "level" + std::to_string(i));
    }
    EXPECT_GT(world.findByType<ScrollBar>()->value(), 0.9f);
    ui.keys().command(NavCommand::Previous, true);
    step();
    EXPECT_EQ(ui.keys().focused()->name(), "level8");
}

}  // namespace
}  // namespace fd::test
