/*
 * Turns the text of a level choice into level numbers, one comma-separated item at a time. An item
 * is a single level or a range with both ends included, and the first item that fails ends the
 * parse with a message in place of a list.
 */
#include "app/autoplay/level_list.h"

#include <charconv>
#include <string>

#include "common/levels.h"

namespace fd {

namespace {
std::optional<int> number(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so '3a' is refused by the end check
    // rather than read as 3.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

std::optional<std::vector<int>> parseLevelList(std::string_view text, std::string& error) {
    std::vector<int> levels;
    if (text == "all") {
        for (int i = 0; i < game::kLevelCount; ++i)
            levels.push_back(i);
        return levels;
    }
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        size_t dash = item.find('-');
        std::optional<int> first = number(item.substr(0, dash));
        std::optional<int> last =
            dash == std::string_view::npos ? first : number(item.substr(dash + 1));
        // '0-2,7' gives 0, 1, 2, 7; '-3' fails because nothing stands before its dash.
        if (!first || !last || *first > *last || *first < 0 || *last >= game::kLevelCount) {
            error = "not a level or range of levels 0-" + std::to_string(game::kLevelCount - 1) +
                    ": '" + std::string(item) + "'";
            return std::nullopt;
        }
        for (int i = *first; i <= *last; ++i)
            levels.push_back(i);
    }
    if (levels.empty()) {
        error = "no levels given";
        return std::nullopt;
    }
    return levels;
}

}  // namespace fd
