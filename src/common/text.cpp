/*
 * Splits a text into characters by looking at the top two bits of each byte.
 */
#include "common/text.h"

namespace fd::game {

std::vector<std::string> utf8Characters(const std::string& text) {
    std::vector<std::string> out;
    for (char c : text) {
        // Continuation bytes have the form 10xxxxxx: in C3 A9, C3 opens a new string and A9 & C0
        // gives 80, so it joins. A continuation byte at the very start gets its own string.
        bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        if (continuation && !out.empty())
            out.back() += c;
        else
            out.emplace_back(1, c);
    }
    return out;
}

}  // namespace fd::game
