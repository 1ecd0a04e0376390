/*
 * Checks that winning level n stores n + 1 as the current level, while the saved progress is
 * raised but not lowered.
 */
#include "support/spine_scene.h"

namespace fd::test {
namespace {

class ProgressTest : public SpineTest {};

TEST_F(ProgressTest, WinningStoresTheNextLevelAndRaisesProgressOnly) {
    struct Case {
        int won, savedBefore, level, saved;
        bool logged;
    };
    // Winning 5 with 9 saved gives level 6, keeps 9 and logs nothing; winning 9 with 9 saved
    // raises both to 10 and logs it. Winning 39 goes on to 40 without wrapping.
    for (const Case& c : {Case{5, 9, 6, 9, false}, Case{9, 9, 10, 10, true}, Case{0, 0, 1, 1, true},
                          Case{39, 39, 40, 40, true}}) {
        SCOPED_TRACE(c.won);
        logs.clear();
        prefs.setInt("SavedLevel", c.savedBefore);
        Object& o = world.createObject("Progress");
        o.addComponent<game::CLProgress>().UpdateLevel("Level", c.won);
        EXPECT_EQ(prefs.getInt("Level"), c.level);
        EXPECT_EQ(prefs.getInt("SavedLevel"), c.saved);
        EXPECT_EQ(logs.contains("Proceed to Level " + std::to_string(c.level)), c.logged);
        world.destroy(o);
    }
}

}  // namespace
}  // namespace fd::test
