// The interface drawn offscreen over an empty view: where widgets land at different screen
// sizes, fills, control looks, group alpha, text, the minimap, ad placeholders and notices.
#include "platform/anim/animator.h"
#include "platform/kits/ads/local_ad_kit.h"
#include "platform/kits/minimap/minimap.h"
#include "platform/kits/minimap/minimap_marker.h"
#include "platform/render/camera.h"
#include "platform/render/interface_draw.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/notices.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render_fixture.h"

namespace fd::test {
namespace {

const Color kClear{0.08f, 0.09f, 0.11f, 1};  // the screen with no camera
const Color kRed{0.9f, 0.1f, 0.1f, 1};

class InterfaceRender : public RenderFixture {
  protected:
    InterfaceRender() {
        canvas = &world.createObject("canvas");
        canvas->addComponent<Canvas>();
    }
    // An image anchored at `anchor` (fractions from the top-left), its pivot there too.
    Image& image(vec2 anchor, vec2 size, Color color, Object* parent = nullptr) {
        Object& o = world.createObject("image", parent ? parent : canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchorMin(anchor);
        rt.setAnchorMax(anchor);
        rt.setPivot(anchor);
        rt.setSizeDelta(size);
        auto& img = o.addComponent<Image>();
        img.setColor(color);
        return img;
    }
    Object* canvas;

    // A minimap 400 reference pixels square at the top right, following a "player" at the
    // origin, unfolded.
    Minimap& topRightMinimap(Color frameColor) {
        Object& map = image({1, 0}, {400, 400}, {0, 0, 0, 0}).object();
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = {{"show", true}};
        AnimatorState idle;
        idle.name = "Idle";
        controller->states.push_back(idle);
        controller->defaultState = "Idle";
        map.addComponent<Animator>().setController(controller);
        auto& minimap = map.addComponent<Minimap>();
        minimap.frame = frameColor;
        minimap.foldSeconds = 0.0f;  // at once, for the test
        world.createObject("player").setPosition({0, 0, 0});
        minimap.setTarget(world.findObject("player"));
        return minimap;
    }
};

TEST_F(InterfaceRender, CornerWidgetsKeepTheirCornersAtAnyScreenSize) {
    Image& corner = image({0, 0}, {200, 200}, kRed);
    image({1, 1}, {200, 200}, {0.1f, 0.1f, 0.9f, 1});
    for (auto [w, h] : {std::pair{1280, 720}, {800, 480}, {320, 180}}) {
        Pixels frame = draw(w, h);
        EXPECT_TRUE(near(pixel(frame, 2, 2), kRed)) << w << "x" << h;
        EXPECT_TRUE(bluish(pixel(frame, w - 3, h - 3))) << w << "x" << h;
        // Scaled with the screen, never stretched over it.
        int side = static_cast<int>(200 * ui.scaleOf(corner.object()));
        EXPECT_GT(side, h / 5) << w << "x" << h;
        EXPECT_TRUE(near(pixel(frame, side + 3, side + 3), kClear)) << w << "x" << h;
        EXPECT_TRUE(near(pixel(frame, side - 3, side - 3), kRed)) << w << "x" << h;
    }
}

TEST_F(InterfaceRender, FillsShowTheirPartOfTheImage) {
    Image& img = image({0, 0}, {1280, 720}, kRed);  // the whole 320 x 180 screen
    img.setFillAmount(0.5f);
    Pixels half = draw();
    EXPECT_TRUE(near(pixel(half, 150, 90), kRed));
    EXPECT_TRUE(near(pixel(half, 170, 90), kClear));

    img.setFillMethod(FillMethod::Vertical);  // from the bottom
    img.setFillAmount(0.25f);
    Pixels low = draw();
    EXPECT_TRUE(near(pixel(low, 160, 170), kRed));
    EXPECT_TRUE(near(pixel(low, 160, 100), kClear));

    img.setFillOrigin(FillOrigin::End);  // from the top
    Pixels high = draw();
    EXPECT_TRUE(near(pixel(high, 160, 10), kRed));
    EXPECT_TRUE(near(pixel(high, 160, 80), kClear));
    EXPECT_TRUE(near(pixel(high, 160, 170), kClear));

    img.setFillMethod(FillMethod::Horizontal);  // from the right
    Pixels right = draw();
    EXPECT_TRUE(near(pixel(right, 310, 90), kRed));
    EXPECT_TRUE(near(pixel(right, 200, 90), kClear));
    img.setFillOrigin(FillOrigin::Start);

    img.setFillMethod(FillMethod::Radial);  // from twelve o'clock, clockwise
    Pixels quarter = draw();
    EXPECT_TRUE(near(pixel(quarter, 240, 40), kRed));
    EXPECT_TRUE(near(pixel(quarter, 80, 40), kClear));
    EXPECT_TRUE(near(pixel(quarter, 240, 140), kClear));

    img.setFillAmount(0.0f);
    EXPECT_TRUE(near(pixel(draw(), 240, 40), kClear));
}

TEST_F(InterfaceRender, RoundedCornersKeepTheirSizeOnAWideWidget) {
    Image& img = image({0, 0}, {1280, 200}, kRed);  // 320 x 50 pixels
    img.setSprite(assets.find<Sprite>("rounded"));
    Pixels frame = draw();
    EXPECT_TRUE(near(pixel(frame, 0, 0), kClear));  // the corner is cut away
    EXPECT_TRUE(near(pixel(frame, 160, 25), kRed));
    // Corners of 20 texels at a quarter scale: 5 pixels, not stretched along 320.
    EXPECT_TRUE(near(pixel(frame, 8, 1), kRed, 0.05f));
    EXPECT_TRUE(near(pixel(frame, 312, 48), kRed, 0.05f));
}

TEST_F(InterfaceRender, ControlsLookNormalPressedAndDisabled) {
    const Color orange{0.95f, 0.55f, 0.2f, 1};
    Image& img = image({0.5f, 0.5f}, {400, 200}, orange);
    auto& button = img.object().addComponent<Button>();
    Color normal = pixel(draw(), 160, 90);
    renderer->setPressed(&img.object());
    Color pressed = pixel(draw(), 160, 90);
    renderer->setPressed(nullptr);
    button.setInteractable(false);
    Color disabled = pixel(draw(), 160, 90);
    EXPECT_TRUE(near(normal, orange));
    EXPECT_LT(pressed.r, normal.r - 0.15f);
    EXPECT_FALSE(near(disabled, normal, 0.1f));
    EXPECT_FALSE(near(disabled, pressed, 0.1f));

    // A group that is not interactable greys out the controls under it, too.
    button.setInteractable(true);
    canvas->addComponent<CanvasGroup>().setInteractable(false);
    EXPECT_TRUE(near(pixel(draw(), 160, 90), disabled));
}

TEST_F(InterfaceRender, GroupAlphaBlendsAndLaterSiblingsDrawOnTop) {
    image({0.5f, 0.5f}, {400, 200}, kRed);
    image({0.5f, 0.5f}, {200, 100}, {0.1f, 0.9f, 0.1f, 1});
    EXPECT_TRUE(greenish(pixel(draw(), 160, 90)));
    EXPECT_TRUE(near(pixel(draw(), 160 - 40, 90), kRed));

    canvas->addComponent<CanvasGroup>().setAlpha(0.5f);
    Color faded = pixel(draw(), 160 - 40, 90);
    EXPECT_NEAR(faded.r, (kRed.r + kClear.r) / 2, 0.03f);
}

TEST_F(InterfaceRender, TextDrawsInsideItsRectangleInItsColour) {
    Object& o = world.createObject("label", canvas);
    auto& rt = o.addComponent<RectTransform>();
    rt.setSizeDelta({1000, 200});
    auto& text = o.addComponent<Text>();
    text.setText("Family Days");
    text.setFontSize(120);
    text.setColor({1, 1, 1, 1});
    // The label box is 250 x 50 pixels around the centre at this size; a text too long for it
    // is made smaller, never drawn past it.
    for (const char* shown :
         {"Family Days", "Take the breakfast tray from the kitchen counter to the table"}) {
        SCOPED_TRACE(shown);
        text.setText(shown);
        Pixels frame = draw();
        int inside = 0, outside = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) {
                bool lit = pixel(frame, x, y).r > 0.6f;
                bool inBox = x >= 35 && x < 285 && y >= 65 && y < 115;
                (inBox ? inside : outside) += lit;
            }
        EXPECT_GT(inside, 300);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(InterfaceRender, MinimapShowsActiveMarkersAndFoldsAwayWhileShowIsFalse) {
    const Color frameColor{0.9f, 0.2f, 0.8f, 1};
    Minimap& minimap = topRightMinimap(frameColor);
    auto& animator = *minimap.object().getComponent<Animator>();

    Object& shop = world.createObject("shop");
    shop.setPosition({5, 0, 0});
    auto& marker = shop.addComponent<MinimapMarker>();
    marker.color = {1, 0.9f, 0, 1};
    marker.size = 40;

    // The map is 100 pixels square at the top right of the 320 x 180 screen, centred on the
    // player at (270, 50); 5 units east is 8 pixels to the right on a 60 unit wide map.
    Pixels shown = draw();
    EXPECT_TRUE(near(pixel(shown, 318, 2), frameColor, 0.05f));
    EXPECT_TRUE(near(pixel(shown, 279, 50), marker.color, 0.05f));
    marker.setEnabled(false);
    EXPECT_FALSE(near(pixel(draw(), 279, 50), marker.color, 0.2f));

    animator.setBool("show", false);
    draw();  // the fold follows the animator in the frame's update
    EXPECT_TRUE(near(pixel(draw(), 318, 2), kClear));
}

// A panel on a canvas sorted above the minimap's hides the map, as it hides any widget.
TEST_F(InterfaceRender, APanelAboveTheMinimapHidesIt) {
    const Color frameColor{0.9f, 0.2f, 0.8f, 1};
    Minimap& minimap = topRightMinimap(frameColor);
    Object& house = world.createObject("house");
    house.setPosition({1, 0, 1});
    auto& body = house.addComponent<MeshRenderer>();
    body.mesh = assets.find<MeshData>("box");
    body.materials = {std::make_shared<Material>()};
    minimap.setTarget(&house);
    ASSERT_TRUE(near(pixel(draw(), 318, 2), frameColor, 0.05f)) << "no minimap to hide";
    Object& popup = world.createObject("popup");
    popup.addComponent<Canvas>().setSortOrder(3);
    image({0.5f, 0.5f}, {1280, 720}, kRed, &popup);
    Pixels frame = draw();
    for (auto [x, y] : {std::pair{318, 2}, {270, 50}, {230, 90}})
        EXPECT_TRUE(near(pixel(frame, x, y), kRed)) << x << ", " << y;
}

TEST_F(InterfaceRender, AdPlaceholdersAndNoticesShowOverEverything) {
    image({0, 0}, {1280, 720}, kRed);
    ads::LocalAdKit kit;
    renderer->setAdKit(&kit);
    auto banner =
        kit.createBanner("unit", ads::BannerSize::AdaptiveFullWidth, ads::AdPosition::Top);
    banner->load();
    Pixels frame = draw();
    EXPECT_FALSE(reddish(pixel(frame, 160, 3)));  // the banner strip at the top
    EXPECT_TRUE(near(pixel(frame, 160, 120), kRed));

    auto interstitial = kit.createInterstitial("unit");
    interstitial->load();
    interstitial->show();
    Color dimmed = pixel(draw(), 10, 170);
    EXPECT_LT(dimmed.r, 0.5f);  // the panel dims the whole screen
    kit.closePanel();
    banner.reset();
    EXPECT_TRUE(near(pixel(draw(), 10, 170), kRed));

    Notices notices(world.time());
    world.setService<Notices>(&notices);
    notices.show("Link copied", 1.0);
    Pixels noticed = draw();
    EXPECT_FALSE(reddish(pixel(noticed, 160, 165)));  // a dark strip near the bottom
    run(1.1);
    EXPECT_TRUE(near(pixel(draw(), 160, 165), kRed));
    world.setService<Notices>(nullptr);
}

}  // namespace
}  // namespace fd::test
