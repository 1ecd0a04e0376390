/*
 * Compares what the level manager applies for each level with a table of forty expected rows. The
 * main test starts the scene once, then for every level overwrites what the step should change,
 * calls LevelRequirement and reads the result back. Since the scene is reused, that reset keeps a
 * value from an earlier level from passing as the work of this one. The smaller tests cover the
 * spawn rotation, a cat number with no material, and level numbers outside the table.
 */
#include "level/LevelSetup.h"

#include "support/spine_scene.h"

namespace fd::test {
namespace {

// The numbers are suffixes of texture names: father 2 expects coat2, pant2 and waistcoat2. The
// flags say what the step touches: car repaints the body, player enables the Player component,
// boarding activates SitPlayer, and spawn moves the father to the first child of the level's zone.
struct Row {
    int father, son, daughter;
    bool car, player, boarding, spawn;
};

// The forty rows as the level design gives them.
constexpr bool Y = true, N = false;
// The index is the level number, so the order of the rows matters. Index 11 is the one row with
// boarding, and 0, 1 and 25 are the rows that leave the father where he stands.
const Row kRows[40] = {
    {0, 0, 0, N, N, N, N}, {0, 0, 0, N, N, N, N}, {0, 0, 0, N, N, N, Y}, {0, 0, 0, N, N, N, Y},
    {0, 1, 1, N, N, N, Y}, {0, 1, 1, N, N, N, Y}, {1, 0, 0, N, N, N, Y}, {1, 1, 1, N, N, N, Y},
    {0, 0, 0, N, N, N, Y}, {0, 0, 0, N, N, N, Y}, {0, 0, 0, N, Y, N, Y}, {0, 0, 0, N, N, Y, Y},
    {0, 0, 0, N, Y, N, Y}, {0, 0, 0, N, Y, N, Y}, {0, 0, 0, N, Y, N, Y}, {0, 0, 0, N, Y, N, Y},
    {0, 0, 0, N, N, N, Y}, {2, 2, 2, N, Y, N, Y}, {2, 2, 2, N, N, N, Y}, {2, 2, 2, Y, Y, N, Y},
    {2, 2, 2, Y, Y, N, Y}, {2, 2, 2, Y, N, N, Y}, {2, 2, 2, Y, N, N, Y}, {2, 2, 2, Y, N, N, Y},
    {0, 0, 0, Y, N, N, Y}, {0, 0, 0, Y, N, N, N}, {0, 0, 0, Y, N, N, Y}, {3, 0, 0, Y, N, N, Y},
    {3, 0, 0, Y, N, N, Y}, {3, 0, 0, Y, N, N, Y}, {3, 0, 0, Y, N, N, Y}, {3, 0, 0, Y, N, N, Y},
    {3, 0, 0, Y, N, N, Y}, {4, 0, 0, Y, N, N, Y}, {4, 0, 0, Y, N, N, Y}, {4, 0, 0, Y, N, N, Y},
    {0, 0, 0, Y, N, N, Y}, {4, 0, 0, Y, N, N, Y}, {4, 0, 0, Y, N, N, Y}, {0, 0, 0, Y, N, N, Y},
};

class LevelSetupTest : public SpineTest {
  protected:
    std::string texture(const Ref<Object>& body) {
        return body->getComponent<MeshRenderer>()->material().texture;
    }
    std::string carPaint() {
        return texturing->CarBody->getComponent<MeshRenderer>()->sharedMaterial()->name;
    }
};

TEST_F(LevelSetupTest, EveryLevelGetsItsRow) {
    // Neither choice is 0, so falling back to the first entry would fail against paint3 and cat2.
    prefs.setInt("color", 3);
    prefs.setInt("CatTex", 2);
    start(0);
    const vec3 placed{-5.0f, 0.0f, -5.0f};
    for (int level = 0; level < 40; ++level) {
        SCOPED_TRACE(level);
        const Row& want = kRows[level];
        ASSERT_NE(game::levelSetup(level), nullptr);

        // What the scene left from the previous level.
        texturing->CarBody->getComponent<MeshRenderer>()->setMaterial(material("unpainted"));
        father->setPosition(placed);
        father->setActive(false);
        auto* playerComponent = father->getComponent<game::Player>();
        playerComponent->setEnabled(false);
        Object* sitSpot = car->getComponent<game::PlayerCar>()->SitPlayer.get();
        sitSpot->setActive(false);
        // Level and zone change together by hand, because the loop moves on without restarting the
        // scene.
        gm->Level = level;
        gm->PlayerPosition = zones[level];
        gm->LevelRequirement();

        EXPECT_EQ(texture(texturing->fatherUpperBody), "coat" + std::to_string(want.father));
        EXPECT_EQ(texture(texturing->fatherLowerBody), "pant" + std::to_string(want.father));
        EXPECT_EQ(texture(texturing->fatherBody), "waistcoat" + std::to_string(want.father));
        EXPECT_EQ(texture(texturing->SonBody), "son" + std::to_string(want.son));
        EXPECT_EQ(texture(texturing->DaugtherBody), "daughter" + std::to_string(want.daughter));
        EXPECT_EQ(carPaint(), want.car ? "paint3" : "unpainted");
        vec3 spawn = gm->LevelZones[level]->child(0)->position();
        EXPECT_EQ(father->position(), want.spawn ? spawn : placed);
        EXPECT_EQ(playerComponent->enabled(), want.player);
        EXPECT_EQ(sitSpot->activeSelf(), want.boarding);
        EXPECT_EQ(gm->Player.get(), father);
        EXPECT_TRUE(father->activeSelf());
        EXPECT_EQ(gm->Map->getComponent<Minimap>()->followed(), father);
        EXPECT_EQ(cat->getComponent<MeshRenderer>()->sharedMaterial()->name, "cat2");
    }
    EXPECT_EQ(logs.count(log::Level::Error), 0);
}

TEST_F(LevelSetupTest, SpawnPointGivesPositionAndRotation) {
    start(6);
    quat spawn = gm->LevelZones[6]->child(0)->rotation();
    // Equal unit quaternions have a dot product of 1; the tolerance absorbs rounding.
    EXPECT_NEAR(glm::dot(father->rotation(), spawn), 1.0f, 1e-5f);
}

TEST_F(LevelSetupTest, MissingCatMaterialIsLoggedAndSkipped) {
    prefs.setInt("CatTex", 7);
    start(3);
    EXPECT_EQ(cat->getComponent<MeshRenderer>()->sharedMaterial()->name, "cat-default");
    EXPECT_TRUE(logs.contains(log::Level::Error, "CatMat has no entry 7"));
    // The missing material costs only the cat its change: the father is still made the player.
    EXPECT_EQ(gm->Player.get(), father);
}

TEST_F(LevelSetupTest, LevelsOutsideTheTableHaveNoRow) {
    EXPECT_EQ(game::levelSetup(-1), nullptr);
    // Valid levels are 0 to 39, so 40 is the first number past the end.
    EXPECT_EQ(game::levelSetup(40), nullptr);
}

}  // namespace
}  // namespace fd::test
