/*
 * Holds the set-up of the levels as a constant table indexed by level number, with a
 * bounds-checked lookup as the way in.
 */
#include "level/LevelSetup.h"

namespace fd::game {

namespace {

// In row 19, {2, 2, 2, Y, Y, N, Y} gives outfit set 2 to all three characters, paints the car,
// wakes the Player component, shows no boarding spot and uses the spawn point. A row's position is
// its level number, so inserting one shifts each level after it.
constexpr bool Y = true;
constexpr bool N = false;

// father, son, daughter | car colour | Player component | boarding spot | spawn point
constexpr std::array<LevelSetup, kLevelCount> kTable{{
    {0, 0, 0, N, N, N, N},  // 0
    {0, 0, 0, N, N, N, N},  // 1
    {0, 0, 0, N, N, N, Y},  // 2
    {0, 0, 0, N, N, N, Y},  // 3
    {0, 1, 1, N, N, N, Y},  // 4
    {0, 1, 1, N, N, N, Y},  // 5
    {1, 0, 0, N, N, N, Y},  // 6
    {1, 1, 1, N, N, N, Y},  // 7
    {0, 0, 0, N, N, N, Y},  // 8
    {0, 0, 0, N, N, N, Y},  // 9
    {0, 0, 0, N, Y, N, Y},  // 10
    {0, 0, 0, N, N, Y, Y},  // 11
    {0, 0, 0, N, Y, N, Y},  // 12
    {0, 0, 0, N, Y, N, Y},  // 13
    {0, 0, 0, N, Y, N, Y},  // 14
    {0, 0, 0, N, Y, N, Y},  // 15
    {0, 0, 0, N, N, N, Y},  // 16
    {2, 2, 2, N, Y, N, Y},  // 17
    {2, 2, 2, N, N, N, Y},  // 18
    {2, 2, 2, Y, Y, N, Y},  // 19
    {2, 2, 2, Y, Y, N, Y},  // 20
    {2, 2, 2, Y, N, N, Y},  // 21
    {2, 2, 2, Y, N, N, Y},  // 22
    {2, 2, 2, Y, N, N, Y},  // 23
    {0, 0, 0, Y, N, N, Y},  // 24
    {0, 0, 0, Y, N, N, N},  // 25
    {0, 0, 0, Y, N, N, Y},  // 26
    {3, 0, 0, Y, N, N, Y},  // 27
    {3, 0, 0, Y, N, N, Y},  // 28
    {3, 0, 0, Y, N, N, Y},  // 29
    {3, 0, 0, Y, N, N, Y},  // 30
    {3, 0, 0, Y, N, N, Y},  // 31
    {3, 0, 0, Y, N, N, Y},  // 32
    {4, 0, 0, Y, N, N, Y},  // 33
    {4, 0, 0, Y, N, N, Y},  // 34
    {4, 0, 0, Y, N, N, Y},  // 35
    {0, 0, 0, Y, N, N, Y},  // 36
    {4, 0, 0, Y, N, N, Y},  // 37
    {4, 0, 0, Y, N, N, Y},  // 38
    {0, 0, 0, Y, N, N, Y},  // 39
}};

}  // namespace

const LevelSetup* levelSetup(int level) {
    // Levels -1 and 40 both give nullptr. The rows are constant static data, so callers may keep
    // the pointer.
    if (level < 0 || level >= kLevelCount) return nullptr;
    return &kTable[level];
}

}  // namespace fd::game
