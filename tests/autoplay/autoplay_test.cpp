#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay/autoplay_runner.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

// The bot plays the built levels from the shipped scenes, headless, as a person would.
TEST_F(GameFixture, TheBotWinsTheBuiltLevels) {
    std::ostringstream out;
    AutoplaySession session(engine, {0, 1, 3, 6, 7, 8, 9, 10, 14, 16, 17, 25, 28, 29, 31, 33, 34},
                            out);
    while (session.beforeFrame())
        engine.frame(kFrame);
    std::cout << out.str();
    ASSERT_EQ(session.results().size(), 17u);
    for (const AutoplayResult& r : session.results())
        EXPECT_TRUE(r.won) << "level " << r.level;
}

}  // namespace
}  // namespace fd::test
