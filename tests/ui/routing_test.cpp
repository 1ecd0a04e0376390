/*
 * Checks which widget receives a press and when a press becomes a click, by sending pointer events
 * through Ui at screen positions. Each test starts with two listening buttons on one canvas, then
 * changes what covers, groups, disables or hides them. Clicks land in the shared clicks list in
 * the order they happen; no test clears it, so later expectations include earlier clicks.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace fd::test {
namespace {

class Routing : public UiFixture {
  protected:
    Routing() {
        left = &makeButton(canvas, {-100, 0}, "left");
        right = &makeButton(canvas, {100, 0}, "right");
        countClicks(*left);
        countClicks(*right);
    }
    // Default member initialisers run after the UiFixture base is built and before the constructor
    // body, so the canvas exists when the buttons are made.
    Object& canvas = makeCanvas();
    Button* left = nullptr;
    Button* right = nullptr;
};

TEST_F(Routing, ATapClicksTheButtonUnderIt) {
    ui.tap(right->object());
    ui.tap(left->object());
    EXPECT_EQ(clicks, (std::vector<std::string>{"right", "left"}));
    ui.pointerDown({5, 5});  // nothing there
    ui.pointerUp({5, 5});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(Routing, AClickIsDownAndUpOnTheSameButton) {
    vec2 l = ui.screenCenter(left->object());
    vec2 r = ui.screenCenter(right->object());
    // The first gesture ends over the other button and clicks neither; the second strays there but
    // returns before the release, so it still clicks.
    ui.pointerDown(l);
    ui.pointerMove(r);
    ui.pointerUp(r);
    EXPECT_TRUE(clicks.empty());
    ui.pointerDown(l);
    ui.pointerMove(r);
    ui.pointerMove(l);
    ui.pointerUp(l);
    EXPECT_EQ(clicks, (std::vector<std::string>{"left"}));
}

TEST_F(Routing, AnOpaqueWidgetOnTopTakesThePress) {
    // Made after the buttons on the same canvas, so it lies over them; 1000 by 200 around the
    // centre spans both 100 by 50 buttons at x -100 and 100.
    Object& cover = makeWidget(canvas, {0.5f, 0.5f}, {0, 0}, {1000, 200});
    ui.tap(left->object());
    EXPECT_TRUE(clicks.empty());

    cover.getComponent<Image>()->setRaycastTarget(false);
    ui.tap(left->object());
    EXPECT_EQ(clicks, (std::vector<std::string>{"left"}));

    // A cover on a canvas sorted below does not block.
    cover.getComponent<Image>()->setRaycastTarget(true);
    Object& under = makeCanvas(-1);
    cover.setParent(&under, false);
    ui.tap(left->object());
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(Routing, ALabelOnAButtonPassesThePressToIt) {
    Object& label = world.createObject("label", &left->object());
    label.addComponent<RectTransform>();
    label.addComponent<Text>().setText("Play");
    // The point lies on the label, yet the hit resolves to its parent, the object that carries the
    // Button.
    EXPECT_EQ(ui.hitTest(ui.screenCenter(label)), &left->object());
    ui.tap(label);
    EXPECT_EQ(clicks, (std::vector<std::string>{"left"}));
}

TEST_F(Routing, NonInteractableGroupsAndButtonsTakeNoClicks) {
    auto& group = canvas.addComponent<CanvasGroup>();
    group.setInteractable(false);
    ui.tap(left->object());
    group.setInteractable(true);
    right->setInteractable(false);
    ui.tap(right->object());
    EXPECT_TRUE(clicks.empty());

    // A button that stopped taking presses between down and up gets no click.
    right->setInteractable(true);
    ui.pointerDown(ui.screenCenter(left->object()));
    left->setInteractable(false);
    ui.pointerUp(ui.screenCenter(left->object()));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Routing, AGroupThatLetsRaycastsThroughUncoversWhatIsBelow) {
    Object& overlay = makeCanvas(1);
    makeWidget(overlay, {0.5f, 0.5f}, {0, 0}, {1000, 200});
    ui.tap(left->object());
    EXPECT_TRUE(clicks.empty());
    overlay.addComponent<CanvasGroup>().setBlocksRaycasts(false);
    ui.tap(left->object());
    EXPECT_EQ(clicks, (std::vector<std::string>{"left"}));
}

TEST_F(Routing, HiddenCanvasesAndObjectsTakeNoPresses) {
    canvas.getComponent<Canvas>()->setEnabled(false);
    ui.tap(left->object());
    // Enabled again first, so that only the inactive object can stop the second tap.
    canvas.getComponent<Canvas>()->setEnabled(true);
    right->object().setActive(false);
    ui.tap(right->object());
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(ui.hitTest(ui.screenCenter(right->object())), nullptr);
}

}  // namespace
}  // namespace fd::test
