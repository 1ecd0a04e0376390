#pragma once
// The levels the bot plays: "all", a list "3,10,28", ranges "0-5", or both "0-2,7".
#include <optional>
#include <string_view>
#include <vector>

namespace fd {

// nullopt (and `error` set) for anything else, or a level outside 0..39.
std::optional<std::vector<int>> parseLevelList(std::string_view text, std::string& error);

}  // namespace fd
