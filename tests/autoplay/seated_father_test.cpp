// The bot plays levels in which the father sits down, from the shipped scenes: once seated he
// keeps the facing of his seat, for the stick goes from the screen as he sits and a player's
// thumb with it.
#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay/autoplay_runner.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

struct SeatCase {
    int level;
    const char* spot;  // where the father sits
};

class SeatedFather : public GameFixture, public ::testing::WithParamInterface<SeatCase> {};

TEST_P(SeatedFather, KeepsTheFacingOfHisSeat) {
    const SeatCase& c = GetParam();
    std::ostringstream out;
    AutoplaySession session(engine, {c.level}, out);
    while (session.beforeFrame())
        engine.frame(kFrame);
    ASSERT_EQ(session.results().size(), 1u);
    ASSERT_TRUE(session.results()[0].won) << out.str();

    World& world = engine.world();
    Object* spot = world.findObject(c.spot);
    ASSERT_NE(spot, nullptr) << c.spot;
    Object& father = *world.findByType<game::GameManager>()->Father;
    EXPECT_LT(glm::length(father.position() - spot->position()), 0.05f);
    EXPECT_GT(glm::dot(father.forward(), spot->forward()), 0.999f)
        << "he turned on his seat, facing " << father.eulerAngles().y << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Levels, SeatedFather,
                         ::testing::Values(SeatCase{15, "On the Father's Chair"},
                                           SeatCase{23, "Sofa seat (south)"}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace fd::test
