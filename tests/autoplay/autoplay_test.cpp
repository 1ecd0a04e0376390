#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/autoplay/autoplay_runner.h"
#include "support/game_fixture.h"

namespace fd::test {
namespace {

// One level a line, so that levels added side by side merge cleanly.
const std::vector<int> kBuiltLevels = {
    0,   // Good Morning
    1,   // Rise and Shine
    2,   // Breakfast
    3,   // A Cat for Us
    4,   // Groceries
    5,   // Tidy Up
    6,   // Fruit Lesson
    7,   // Dance Night
    8,   // Shoot Hoops
    9,   // Football
    10,  // Dress Up
    11,  // School Run
    12,  // Catch Me
    13,  // Spring Cleaning
    14,  // Bath Time
    15,  // Homework
    16,  // Gym
    17,  // Morning Jog
    18,  // New Paint
    19,  // Picnic
    20,  // Race in the Park
    21,  // Pick-up Time
    23,  // Movie Night
    24,  // Weekly Shop
    22,  // Dog Walk
    25,  // Rainy Day
    26,  // New Sofa
    27,  // Office Day
    28,  // Home Again
    29,  // Hoops with the Son
    30,  // Parents' Evening
    31,  // Garden Work
    32,  // Ice Cream
    33,  // Birthday
    34,  // Rematch
    35,  // Bedtime Story
    36,  // Grandparents
    37,  // Snow Day
    38,  // Gifts
    39,  // Merry Christmas
};

// The bot plays the built levels from the shipped scenes, headless, as a person would.
TEST_F(GameFixture, TheBotWinsTheBuiltLevels) {
    std::ostringstream out;
    AutoplaySession session(engine, kBuiltLevels, out);
    while (session.beforeFrame())
        engine.frame(kFrame);
    std::cout << out.str();
    ASSERT_EQ(session.results().size(), kBuiltLevels.size());
    for (const AutoplayResult& r : session.results())
        EXPECT_TRUE(r.won) << "level " << r.level;
}

}  // namespace
}  // namespace fd::test
