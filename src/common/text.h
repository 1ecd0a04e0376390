#pragma once
// Texts typed out letter by letter.
#include <string>
#include <vector>

namespace fd::game {

// The characters of a UTF-8 text, each as its own string, so typing never splits one.
std::vector<std::string> utf8Characters(const std::string& text);

}  // namespace fd::game
