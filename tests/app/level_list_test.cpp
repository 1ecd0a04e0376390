/*
 * Checks that parseLevelList turns a text of levels and ranges into the numbers it names, or gives
 * no list and an error text.
 */
#include <gtest/gtest.h>

#include "app/autoplay/level_list.h"

namespace fd::test {
namespace {

TEST(LevelList, ListsRangesAndAll) {
    struct Case {
        const char* text;
        std::vector<int> levels;
    };
    for (const Case& c :
         {Case{"3,10,28", {3, 10, 28}}, Case{"0-2,7", {0, 1, 2, 7}}, Case{"39", {39}}}) {
        std::string error;
        auto levels = parseLevelList(c.text, error);
        ASSERT_TRUE(levels) << c.text << ": " << error;
        EXPECT_EQ(*levels, c.levels) << c.text;
    }
    std::string error;
    EXPECT_EQ(parseLevelList("all", error)->size(), 40u);
}

TEST(LevelList, RefusesWhatIsNotALevel) {
    // Among these, "5-2" runs backwards, "1-40" ends one past the last level, 39, and "3 " has a
    // trailing space.
    for (const char* text : {"", "40", "-1", "3,,4", "5-2", "x", "1-40", "3 "}) {
        std::string error;
        EXPECT_FALSE(parseLevelList(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace fd::test
