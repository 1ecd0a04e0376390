/*
 * Checks where widgets land on screen and in what order they are drawn. Canvas scale comes from
 * the screen size against the reference resolution, and widget rectangles follow from anchors,
 * offsets and that scale. Rectangles here have y growing upwards from the bottom of the screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace fd::test {
namespace {

void expectRect(const Rect& r, vec2 min, vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

TEST(CanvasScale, BlendsWidthAndHeightByTheMatchRule) {
    World world;
    Canvas& c = world.createObject().addComponent<Canvas>();
    c.setReferenceResolution({1280, 720});
    struct Case {
        vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1280, 720}, 0.5f, 1.0f}, {{2560, 1440}, 0.5f, 2.0f},           {{2560, 720}, 0.0f, 2.0f},
        {{2560, 720}, 1.0f, 1.0f}, {{2560, 720}, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& k : cases) {
        c.setMatchWidthOrHeight(k.match);
        EXPECT_NEAR(c.scaleFor(k.screen), k.scale, 1e-4f)
            << k.screen.x << "x" << k.screen.y << " match " << k.match;
    }
}

// A widget anchored to a corner keeps its margin to that corner, scaled, on any screen; a
// stretched one follows the screen's edges.
TEST_F(UiFixture, CornerAndStretchedWidgetsFollowTheScreen) {
    Object& canvas = makeCanvas();
    // The top right corner sits 10 in from the screen's, at (1270, 710), and the size reaches back
    // to (1170, 660).
    Object& corner = makeWidget(canvas, {1, 1}, {-10, -10}, {100, 50}, {1, 1});
    Object& stretched = makeWidget(canvas, {0, 0}, {0, 0}, {-40, -20});
    // With the anchors apart, the size is added to the span between them: 1280 - 40 = 1240 wide,
    // centred, so 20 to 1260.
    stretched.getComponent<RectTransform>()->setAnchorMax({1, 1});
    Object& inner = makeWidget(corner, {0, 0}, {5, 5}, {20, 10}, {0, 0});

    ui.setScreenSize({1280, 720});
    expectRect(ui.screenRect(corner), {1170, 660}, {1270, 710});
    expectRect(ui.screenRect(stretched), {20, 10}, {1260, 710});
    expectRect(ui.screenRect(inner), {1175, 665}, {1195, 675});

    // Only the screen size changes; the same widgets must give doubled rectangles.
    ui.setScreenSize({2560, 1440});
    expectRect(ui.screenRect(corner), {2340, 1320}, {2540, 1420});
    expectRect(ui.screenRect(stretched), {40, 20}, {2520, 1420});
    expectRect(ui.screenRect(inner), {2350, 1330}, {2390, 1350});
    EXPECT_FLOAT_EQ(ui.scaleOf(inner), 2.0f);
}

TEST_F(UiFixture, DrawOrderFollowsSortOrderThenTheHierarchy) {
    // Created first but sorted higher, so creation order alone would fail the test.
    Object& top = makeCanvas(5);
    Object& bottom = makeCanvas(0);
    Object& a = makeWidget(bottom, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Object& aChild = makeWidget(a, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Object& b = makeWidget(bottom, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Object& t = makeWidget(top, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Object& hidden = makeWidget(bottom, {0.5f, 0.5f}, {0, 0}, {10, 10});
    hidden.setActive(false);
    // The group sits on the canvas, and its alpha must reach the widget below it.
    top.addComponent<CanvasGroup>().setAlpha(0.5f);

    std::vector<const Object*> order;
    std::vector<float> alphas;
    for (auto& item : ui.drawList()) {
        order.push_back(&item.graphic->object());
        alphas.push_back(item.alpha);
    }
    // A parent comes before its child, and the child before the parent's next sibling; the
    // inactive widget is left out.
    EXPECT_EQ(order, (std::vector<const Object*>{&a, &aChild, &b, &t}));
    EXPECT_EQ(alphas, (std::vector<float>{1, 1, 1, 0.5f}));

    top.getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(ui.drawList().size(), 3u);
}

}  // namespace
}  // namespace fd::test
