// The render components' own rules: shared and own materials, and viewports in pixels.
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "support/fixture.h"

namespace fd::test {
namespace {

class RenderComponents : public WorldFixture {};

TEST_F(RenderComponents, OwnMaterialIsCopiedOnceAndLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>();
    shared->color = {1, 0, 0, 1};
    auto& a = world.createObject("a").addComponent<MeshRenderer>();
    auto& b = world.createObject("b").addComponent<MeshRenderer>();
    a.materials = {shared};
    b.materials = {shared};

    // The first material() call puts a private copy in a's slot, so this write reaches neither
    // shared nor b, which still holds the shared pointer.
    a.material().texture = "CoatBlue";
    EXPECT_EQ(shared->texture, "");
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_EQ(a.sharedMaterial()->color, shared->color);  // a copy, not a blank
    Material* own = &a.material();
    EXPECT_EQ(&a.material(), own);  // copied once only
    EXPECT_EQ(own->texture, "CoatBlue");

    // Replacing the slot shares the new material until an own copy is asked for again.
    auto paint = std::make_shared<Material>();
    a.setMaterial(paint);
    EXPECT_EQ(a.sharedMaterial(), paint);
    a.material().color = {0, 0, 1, 1};
    // The blue went into a fresh copy of paint, made because setMaterial() had replaced the
    // earlier private one, so paint keeps its default colour.
    EXPECT_EQ(paint->color, Color{});

    auto& bare = world.createObject("bare").addComponent<MeshRenderer>();
    EXPECT_EQ(bare.materialFor(0), nullptr);
    // With no slot to copy from, material() has to add one, where the read through materialFor()
    // above gave null and added nothing.
    bare.material().color = {0, 1, 0, 1};
    EXPECT_EQ(bare.materials.size(), 1u);
}

TEST_F(RenderComponents, PairedPartsDrawWithTheOtherRenderersMaterials) {
    auto& left = world.createObject("left").addComponent<MeshRenderer>();
    auto& right = world.createObject("right").addComponent<MeshRenderer>();
    left.materials = {std::make_shared<Material>(), std::make_shared<Material>()};
    right.materialsFrom = &left;
    // Written after the link is made, so the check below passes only if right looks up left's
    // materials at each call and not when linked.
    left.material().texture = "Jeans";
    EXPECT_EQ(right.materialFor(0)->texture, "Jeans");
    EXPECT_EQ(right.materialFor(5), left.materials.back().get());  // fewer slots: the last
    right.materialsFrom = &right;                                  // pointing at itself is ignored
    // Right has no materials of its own, so ignoring the self-link leaves null.
    EXPECT_EQ(right.materialFor(0), nullptr);
}

TEST_F(RenderComponents, ViewportsInPixelsStayOnTheScreen) {
    auto& cam = world.createObject("cam").addComponent<Camera>();
    struct Case {
        ViewportRect rect;
        glm::ivec4 pixels;
    };
    // Both ends are cut to the screen, not just the start: x 0.8 with width 0.5 would span 640 to
    // 1040 and keeps 160 pixels, y -0.5 to 0.5 keeps 0 to 240, and a negative width becomes 0.
    for (const Case& c :
         {Case{{0, 0, 1, 1}, {0, 0, 800, 480}}, Case{{0, 0, 0.5f, 1}, {0, 0, 400, 480}},
          Case{{0.5f, 0.5f, 0.5f, 0.5f}, {400, 240, 400, 240}},
          Case{{0.8f, -0.5f, 0.5f, 1}, {640, 0, 160, 240}},
          Case{{0, 0, 0.48f, 1}, {0, 0, 384, 480}}, Case{{0.2f, 0, -0.1f, 1}, {160, 0, 0, 480}}}) {
        cam.setViewport(c.rect);
        EXPECT_EQ(cam.pixelRect(800, 480), c.pixels) << c.rect.x << " " << c.rect.width;
    }
}

}  // namespace
}  // namespace fd::test
