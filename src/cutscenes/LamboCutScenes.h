#pragma once
// A holder of animation clips (by name) for the cut scenes; nothing plays them by itself.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/scene/describe.h"

namespace fd::game {

class LamboCutScenes : public Component {
  public:
    std::vector<std::string> anims;

    static void describe(Describe<LamboCutScenes>& d) { d.field("anims", &LamboCutScenes::anims); }
};

}  // namespace fd::game
