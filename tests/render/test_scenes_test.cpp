// The two test scenes as the game loads them (scenes RenderTest3D and RenderTestUi), drawn
// offscreen: colours where the scene puts things, the second camera's part of the screen, and
// clicks at the places where widgets are drawn.
#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/animator_controller.h"
#include "platform/anim/register.h"
#include "platform/audio/register.h"
#include "platform/kits/minimap/register.h"
#include "platform/render/camera.h"
#include "platform/render/register.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/register.h"
#include "render_fixture.h"

namespace fd::test {
namespace {

class TestScenes : public RenderFixture {
  protected:
    TestScenes() {
        registerAnimComponents(registry);
        registerAudioComponents(registry);
        registerMinimapComponents(registry);
        registerRenderComponents(registry);
        registerUiComponents(registry);
        installAnimatorControllerLoader(assets);
        registerAudioAssets(assets);
    }
    void load(const char* scene) {
        LoadResult result = scenes.loadNow(scene);
        for (const LoadError& e : result.errors)
            ADD_FAILURE() << e.text();
        ASSERT_TRUE(result.ok);
    }
    Object& named(const char* name) {
        Object* o = world.findObject(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Where a world point shows on a screen of w x h through the camera.
    glm::ivec2 onScreen(const Camera& c, vec3 p, int w, int h) {
        vec4 clip = c.projectionMatrix(static_cast<float>(w) / h) * c.viewMatrix() * vec4(p, 1);
        vec2 ndc = vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * w),
                static_cast<int>((0.5f - ndc.y * 0.5f) * h)};
    }
    // The centre of the pixels of one colour inside a box (widgets found where they are drawn).
    std::optional<vec2> findColour(const Pixels& p, Color c, Rect within) {
        vec2 sum(0);
        int n = 0;
        for (int y = static_cast<int>(within.min.y); y < within.max.y; ++y)
            for (int x = static_cast<int>(within.min.x); x < within.max.x; ++x)
                if (near(pixel(p, x, y), c, 0.02f)) sum += vec2(x, y), ++n;
        if (n < 20) return std::nullopt;
        return sum / static_cast<float>(n);
    }
    int clicks(const char* buttonName) {
        auto* button = named(buttonName).getComponentInChildren<Button>();
        auto count = std::make_shared<int>(0);
        button->addListener([count] { ++*count; });
        counters_.push_back(count);
        return static_cast<int>(counters_.size() - 1);
    }
    void click(vec2 at) {
        ui.pointerDown(at);
        ui.pointerUp(at);
        step();
    }
    int count(int counter) const { return *counters_[counter]; }

    ComponentRegistry registry;
    SceneManager scenes{world, assets, registry};
    std::vector<std::shared_ptr<int>> counters_;
};

TEST_F(TestScenes, TheTownSceneShowsItsThingsAndTheCloseUp) {
    load("RenderTest3D");
    const int w = 640, h = 360;
    Pixels frame = draw(w, h);
    const Camera& main = *named("Main Camera").getComponent<Camera>();
    auto at = [&](const char* name, vec3 offset) {
        glm::ivec2 p = onScreen(main, named(name).position() + offset, w, h);
        return pixel(frame, p.x, p.y);
    };
    EXPECT_TRUE(reddish(at("Car", {0, 0.7f, 0})));
    EXPECT_TRUE(bluish(at("Father", {0, 1.3f, 0})));  // his shirt
    EXPECT_TRUE(greenish(at("Lawn", {-14, 0, 8})));

    // The close-up camera covers x 0.68..0.98 and y 0.64..0.97 from the bottom.
    const Color closeUp{0xf7 / 255.0f, 0xd9 / 255.0f, 0xa8 / 255.0f, 1};
    const Color sky{0x9f / 255.0f, 0xd8 / 255.0f, 0xf5 / 255.0f, 1};
    EXPECT_TRUE(near(pixel(frame, static_cast<int>(0.97f * w), static_cast<int>(0.04f * h)),
                     closeUp, 0.06f));
    EXPECT_TRUE(
        near(pixel(frame, static_cast<int>(0.99f * w), static_cast<int>(0.04f * h)), sky, 0.06f));
    EXPECT_TRUE(
        near(pixel(frame, static_cast<int>(0.97f * w), static_cast<int>(0.02f * h)), sky, 0.06f));
}

TEST_F(TestScenes, ClicksReachTheButtonDrawnThereAndNothingBlocked) {
    load("RenderTestUi");
    const int play = clicks("Play"), covered = clicks("Covered"), locked = clicks("Locked"),
              grouped = clicks("Grouped");
    for (auto [w, h] : {std::pair{1280, 720}, {800, 480}}) {
        Pixels frame = draw(w, h);
        const Rect screen{{0, 0}, {static_cast<float>(w), static_cast<float>(h)}};
        // The corner markers stay in their corners.
        EXPECT_TRUE(reddish(pixel(frame, 3, 3))) << w;
        EXPECT_TRUE(bluish(pixel(frame, w - 4, h - 4))) << w;

        auto green = findColour(frame, {0x3c / 255.0f, 0xb3 / 255.0f, 0x71 / 255.0f, 1}, screen);
        ASSERT_TRUE(green) << w;
        click(*green);
        EXPECT_EQ(count(play), 1) << w;
        *counters_[play] = 0;

        // The purple button's uncovered part takes the click; the opaque panel keeps it.
        Color purple{0x8e / 255.0f, 0x44 / 255.0f, 0xad / 255.0f, 1};
        auto visible = findColour(frame, purple, screen);
        auto cover = findColour(frame, {0x2c / 255.0f, 0x3e / 255.0f, 0x50 / 255.0f, 1}, screen);
        ASSERT_TRUE(visible && cover) << w;
        click(*cover);
        EXPECT_EQ(count(covered), 0) << w;
        click(*visible);
        EXPECT_EQ(count(covered), 1) << w;
        *counters_[covered] = 0;

        // The disabled button and the one in a non-interactable group take no clicks.
        click(ui.screenCenter(named("Locked")));
        click(ui.screenCenter(named("Grouped")));
        EXPECT_EQ(count(locked), 0) << w;
        EXPECT_EQ(count(grouped), 0) << w;
    }
}

}  // namespace
}  // namespace fd::test
