// Frames of small 3D scenes drawn offscreen: what stands where, cameras and their viewports.
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "render_fixture.h"

namespace fd::test {
namespace {

class SceneRender : public RenderFixture {
  protected:
    Camera& camera(vec3 at, float depth = 0, Color background = {0.6f, 0.8f, 0.95f, 1}) {
        // Each camera gets an object of its own, so a test can put several at the same place and
        // tell them apart by depth and background.
        Object& o = world.createObject("camera");
        o.setPosition(at);
        auto& c = o.addComponent<Camera>();
        c.depth = depth;
        c.background = background;
        return c;
    }
    MeshRenderer& thing(const char* mesh, vec3 at, Color color, vec3 scale = vec3(1)) {
        Object& o = world.createObject(mesh);
        o.setPosition(at);
        o.setLocalScale(scale);
        auto& r = o.addComponent<MeshRenderer>();
        r.mesh = assets.find<MeshData>(mesh);
        // A new material for each object, so that one object's colour does not change another's.
        auto m = std::make_shared<Material>();
        m->color = color;
        r.materials = {m};
        return r;
    }
    void sun() {
        Object& o = world.createObject("sun");
        o.setEulerAngles({50, 30, 0});
        o.addComponent<Light>();
    }
};

TEST_F(SceneRender, ObjectsStandWhereTheSceneHasThem) {
    sun();
    camera({0, 1, -6});
    thing("plane", {0, 0, 0}, {0.3f, 0.75f, 0.3f, 1});
    thing("box", {-2, 1, 0}, {0.9f, 0.15f, 0.1f, 1}, vec3(1.5f));  // left: +x is right
    thing("sphere", {2, 1, 0}, {0.15f, 0.25f, 0.95f, 1}, vec3(1.5f));
    Pixels frame = draw(320, 180);
    // The box and the sphere are at the camera's height, y = 1, so both are centred on row 90 of
    // 180. They stand at x = -2 and 2, so the samples lie 60 pixels either side of the middle
    // column, 160.
    EXPECT_TRUE(reddish(pixel(frame, 100, 90)));
    EXPECT_TRUE(bluish(pixel(frame, 220, 90)));
    EXPECT_TRUE(greenish(pixel(frame, 160, 170)));
    EXPECT_TRUE(near(pixel(frame, 160, 5), {0.6f, 0.8f, 0.95f, 1}, 0.08f));
}

TEST_F(SceneRender, SecondCameraCoversItsViewport) {
    const Color sky{0.2f, 0.3f, 0.9f, 1}, yellow{0.95f, 0.85f, 0.1f, 1};
    camera({0, 1, -6}, 0, sky);
    Camera& side = camera({0, 1, -6}, 1, yellow);
    // Half of 320 columns is 160, so the samples at 158 and 162 lie just either side of the edge.
    side.setViewport({0, 0, 0.5f, 1});
    Pixels frame = draw(320, 180);
    EXPECT_TRUE(near(pixel(frame, 40, 90), yellow));
    EXPECT_TRUE(near(pixel(frame, 158, 10), yellow));
    EXPECT_TRUE(near(pixel(frame, 162, 10), sky));
    EXPECT_TRUE(near(pixel(frame, 300, 170), sky));

    // A viewport in the top right quarter, y counted from the bottom of the screen.
    side.setViewport({0.5f, 0.5f, 0.5f, 0.5f});
    // The quarter now covers columns 160 to 319 and, counted from the top, rows 0 to 89. Of the
    // samples, (240, 40) is inside, (240, 140) is below it and (80, 40) is to its left.
    frame = draw(320, 180);
    EXPECT_TRUE(near(pixel(frame, 240, 40), yellow));
    EXPECT_TRUE(near(pixel(frame, 240, 140), sky));
    EXPECT_TRUE(near(pixel(frame, 80, 40), sky));
}

TEST_F(SceneRender, HigherDepthDrawsOverLowerWhateverTheSceneOrder) {
    const Color first{0.9f, 0.1f, 0.1f, 1}, second{0.1f, 0.9f, 0.1f, 1};
    // The camera with the higher depth is made first, so drawing in order of creation would leave
    // the other one on top and fail the test.
    camera({0, 1, -6}, 5, second);
    camera({0, 1, -6}, 2, first);
    EXPECT_TRUE(near(pixel(draw(), 160, 90), second));
}

TEST_F(SceneRender, InactiveCamerasAndRenderersDrawNothing) {
    const Color sky{0.2f, 0.3f, 0.9f, 1};
    camera({0, 1, -6}, 0, sky);
    Camera& off = camera({0, 1, -6}, 1, {1, 0, 0, 1});
    MeshRenderer& box = thing("box", {0, 1, 0}, {0.9f, 0.15f, 0.1f, 1}, vec3(2));
    // Two ways of being off are tried: a disabled component and an inactive object. If the camera
    // still drew, its red background would cover the sky.
    off.setEnabled(false);
    box.object().setActive(false);
    EXPECT_TRUE(near(pixel(draw(), 160, 90), sky));
    // Shows that the box does stand at the sampled pixel, so the sky seen there before came from
    // its being inactive.
    box.object().setActive(true);
    EXPECT_TRUE(reddish(pixel(draw(), 160, 90)));
}

// Where the ground is darker with the box's shadow than without it.
std::vector<bool> shadowed(const Pixels& lit, const Pixels& unshadowed) {
    // One flag for each pixel, row by row from the top. Both frames must have the same size, as
    // the second is read with the width of the first.
    std::vector<bool> dark(static_cast<size_t>(lit.width) * lit.height);
    for (int y = 0; y < lit.height; ++y)
        for (int x = 0; x < lit.width; ++x) {
            const uint8_t* a = &lit.rgba[(static_cast<size_t>(y) * lit.width + x) * 4];
            const uint8_t* b = &unshadowed.rgba[(static_cast<size_t>(y) * lit.width + x) * 4];
            // Only green is compared, with a threshold of 38.25, so a pixel must lose at least 39
            // of 255. The bytes are widened to int before the subtraction, so a pixel that got
            // brighter gives a negative number and no flag.
            dark[static_cast<size_t>(y) * lit.width + x] = b[1] - a[1] > 0.15f * 255;
        }
    return dark;
}

// The shadow map is drawn again only when a caster or the light's box moved; a frame where
// nothing moved keeps last frame's map.
TEST_F(SceneRender, ShadowsDarkenTheGroundUnderAnObjectAndFollowItWhenItMoves) {
    sun();
    camera({0, 6, -8}).object().setEulerAngles({35, 0, 0});
    thing("plane", {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1});
    MeshRenderer& box = thing("box", {0, 3, 0}, {0.9f, 0.15f, 0.1f, 1}, vec3(2));
    Pixels lit = draw();
    EXPECT_EQ(draw().rgba, lit.rgba) << "a frame where nothing moved shades the same";
    box.object().setPosition({3, 3, 0});
    Pixels litMoved = draw();
    // Each place of the box needs one frame with the shadow and one without. The box is still at
    // the second place here, so that pair is completed first, and then the box goes back for the
    // other.
    box.castShadows = false;
    Pixels unshadowedMoved = draw();
    box.object().setPosition({0, 3, 0});
    Pixels unshadowed = draw();

    std::vector<bool> before = shadowed(lit, unshadowed);
    std::vector<bool> after = shadowed(litMoved, unshadowedMoved);
    int darker = 0, darkerMoved = 0, inBoth = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        darker += before[i];
        darkerMoved += after[i];
        inBoth += before[i] && after[i];
    }
    EXPECT_GT(darker, 50);
    EXPECT_GT(darkerMoved, 50);
    // With 400 dark pixels after the move, at most 199 may also have been dark before it. A shadow
    // map kept from the old place would make the two sets nearly the same.
    EXPECT_LT(inBoth, darkerMoved / 2) << "the shadow stayed where the box was";
}

}  // namespace
}  // namespace fd::test
