// Rain: the drops fill their box, fall at their speed, start again at the top, and stand
// still while the game is paused.
#include "platform/render/rain.h"
#include "platform/render/mesh_renderer.h"
#include "support/fixture.h"

namespace fd::test {
namespace {

class RainTest : public WorldFixture {
  protected:
    Rain& shower() {
        Object& o = world.createObject("Shower");
        o.setPosition({10, 5, 0});
        auto& rain = o.addComponent<Rain>();
        rain.size = {2, 4, 2};
        rain.drops = 12;
        rain.fallSpeed = 2;
        rain.materials = {std::make_shared<Material>()};
        step();
        return rain;
    }
    static std::vector<vec3> dropsOf(Rain& rain) {
        std::vector<vec3> at;
        for (const Object* drop : rain.object().children())
            at.push_back(drop->localPosition());
        return at;
    }
};

TEST_F(RainTest, DropsFillTheBoxAndFallThroughItOverAndOver) {
    Rain& rain = shower();
    std::vector<vec3> before = dropsOf(rain);
    ASSERT_EQ(before.size(), 12u);
    for (const Object* drop : rain.object().children()) {
        auto* look = drop->getComponent<MeshRenderer>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->sharedMaterial(), rain.materials.front());
        EXPECT_FALSE(look->castShadows);
    }
    run(0.5);
    std::vector<vec3> after = dropsOf(rain);
    for (size_t i = 0; i < before.size(); ++i) {
        float fell = before[i].y - after[i].y;
        // One second down, or the same having started again at the top of the 4-high box.
        EXPECT_TRUE(std::abs(fell - 1.0f) < 0.05f || std::abs(fell + 3.0f) < 0.05f) << fell;
        EXPECT_FLOAT_EQ(after[i].x, before[i].x);
        EXPECT_FLOAT_EQ(after[i].z, before[i].z);
    }
    run(10.0);
    for (vec3 at : dropsOf(rain)) {
        EXPECT_LE(std::abs(at.x), 1.0f);
        EXPECT_LE(std::abs(at.z), 1.0f);
        EXPECT_GE(at.y, -2.0f);
        EXPECT_LE(at.y, 2.0f);
    }
}

TEST_F(RainTest, PausedRainHangsStill) {
    Rain& rain = shower();
    world.time().setScale(0.0f);
    std::vector<vec3> before = dropsOf(rain);
    run(1.0);
    EXPECT_EQ(dropsOf(rain), before);
}

}  // namespace
}  // namespace fd::test
