#pragma once
// The game's levels are numbered 0 to kLevelCount - 1; every per-level list is indexed by it.

namespace fd::game {

inline constexpr int kLevelCount = 40;

// Levels the game treats apart by number, named by their titles.
inline constexpr int kGroceriesLevel = 4;    // the last pick of the shopping opens the dance
inline constexpr int kDanceNightLevel = 7;   // the family dances in the living room
inline constexpr int kMorningJogLevel = 17;  // the dance at the end of the jog ends it
inline constexpr int kBirthdayLevel = 33;    // the party

}  // namespace fd::game
