// Level 5 from the shipped scene: while the father does his jobs, the children take the clothes
// to the laundry and are gone, and the mother is on her cleaning route.
#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay/autoplay_runner.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

TEST_F(GameFixture, TidyingUpTheChildrenVanishIntoTheLaundryAndTheMotherCleansHerRoute) {
    std::ostringstream out;
    AutoplaySession session(engine, {5}, out);
    while (session.beforeFrame())
        engine.frame(kFrame);
    ASSERT_EQ(session.results().size(), 1u);
    ASSERT_TRUE(session.results()[0].won) << out.str();

    World& world = engine.world();
    auto* gm = world.findByType<game::GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(gm->Son->activeSelf());
    EXPECT_FALSE(gm->Daughter->activeSelf());
    EXPECT_NE(world.findObject("Clothes for the Wash"), nullptr) << "the laundry has their clothes";
    EXPECT_EQ(world.findObject("Dusty Cloth"), nullptr) << "the mother's first spot is done";
    Object* cleaning = world.findObject("Mother Dusts the TV");
    Object* done = world.findObject("Mother Done");
    EXPECT_TRUE(cleaning || done) << "she is at the end of her route";
}

}  // namespace
}  // namespace fd::test
