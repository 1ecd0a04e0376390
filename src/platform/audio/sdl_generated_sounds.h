#pragma once
// The game's own sounds, synthesised for the mixer: "generated:click" (a button),
// "generated:keyclick" (a typed letter) and "generated:music" (a cheerful 16 second loop that
// ends where it begins, so it repeats without a seam).
#include <cstdint>
#include <string_view>
#include <vector>

namespace fd {

// Mono samples at `rate` per second; empty for a name we do not make.
std::vector<int16_t> synthesize(std::string_view name, int rate);

}  // namespace fd
