#pragma once
// A world drawn offscreen: one SDL offscreen window and GL context for the whole test run
// (Mesa's software driver; no display needed), the real asset folder, the Ui service and a
// renderer made fresh for each test.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/renderer.h"
#include "platform/scene/assets.h"
#include "platform/scene/mesh_library.h"
#include "platform/ui/ui.h"
#include "support/fixture.h"

namespace fd::test {

// Opens the context on first use; false (with the reason in `why`) when it cannot.
bool offscreenContext(std::string& why);

class RenderFixture : public WorldFixture {
  protected:
    RenderFixture();
    ~RenderFixture() override;
    void SetUp() override;

    // Draws one frame at the given size and returns it.
    Pixels draw(int width = 320, int height = 180);
    Color pixel(const Pixels& p, int x, int y) const;  // y from the top

    AssetLibrary assets;
    Ui ui{world};
    std::unique_ptr<Renderer> renderer;
};

// Colour checks that survive lighting: which channel leads, and by how much.
bool reddish(Color c);
bool greenish(Color c);
bool bluish(Color c);
bool near(Color a, Color b, float tolerance = 0.03f);

}  // namespace fd::test
