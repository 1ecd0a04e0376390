/*
 * Draws a test's world into an offscreen window and hands the pixels back. The constructor puts
 * the asset and Ui services in the world, SetUp needs a working GL context before it makes the
 * renderer and adds it as a subsystem, and draw() sizes both, steps the world once and reads the
 * frame.
 */
#include "render_fixture.h"

#include <algorithm>
#include <cmath>

namespace fd::test {

bool offscreenContext(std::string& why) {
    // The static runs the setup once per process, so a failed first attempt is not tried again:
    // later calls get the same reason.
    static std::string error = [] {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string(SDL_GetError());
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_Window* window = SDL_CreateWindow("render tests", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
        if (!window || !SDL_GL_CreateContext(window)) return std::string(SDL_GetError());
        return std::string();
    }();
    why = error;
    return error.empty();
}

RenderFixture::RenderFixture() : assets(std::filesystem::path(FD_SOURCE_DIR) / "assets") {
    installMeshLoader(assets);
    world.setService<AssetLibrary>(&assets);
    world.setService<Ui>(&ui);
}

RenderFixture::~RenderFixture() {
    // The world belongs to the base class and outlives the renderer, so it must drop its reference
    // first. The pointer is null when SetUp stopped at the context.
    if (renderer) world.removeSubsystem(*renderer);
}

void RenderFixture::SetUp() {
    std::string why;
    ASSERT_TRUE(offscreenContext(why)) << why;
    renderer = std::make_unique<Renderer>(world, assets);
    ASSERT_EQ(renderer->error(), "");
    world.addSubsystem(*renderer);
}

Pixels RenderFixture::draw(int width, int height) {
    renderer->setScreenSize(width, height);
    ui.setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    step();
    return renderer->readFrame();
}

Color RenderFixture::pixel(const Pixels& p, int x, int y) const {
    EXPECT_TRUE(x >= 0 && y >= 0 && x < p.width && y < p.height) << x << ", " << y;
    // EXPECT_TRUE does not stop the test, so the clamp keeps the read inside the buffer.
    x = std::clamp(x, 0, p.width - 1);
    y = std::clamp(y, 0, p.height - 1);
    const uint8_t* at = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
    return {at[0] / 255.0f, at[1] / 255.0f, at[2] / 255.0f, at[3] / 255.0f};
}

bool reddish(Color c) {
    return c.r > c.g + 0.15f && c.r > c.b + 0.15f;
}
bool greenish(Color c) {
    return c.g > c.r + 0.1f && c.g > c.b + 0.1f;
}
bool bluish(Color c) {
    return c.b > c.r + 0.15f && c.b > c.g + 0.05f;
}
bool near(Color a, Color b, float t) {
    return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t;
}

}  // namespace fd::test

// Mesa's software GL driver keeps a few allocations of its own that LeakSanitizer cannot see
// being held; they are the driver's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n";
}
