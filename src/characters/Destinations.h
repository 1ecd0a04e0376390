#pragma once
// Sends the family members walking where the current level's story needs them when it
// starts: each member the level's record gives a place walks there, tagged "OtherPlayers" so
// doors open for it. Like Positions it lives inside a level zone, so it starts only after
// the game manager has read the stored level.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

// One level's walk targets; an empty one leaves that member alone.
struct OtherPos {
    Ref<Object> SonPosition;
    Ref<Object> DaughterPosition;
    Ref<Object> MomPosition;
    Ref<Object> DadPosition;

    static void describe(Describe<OtherPos>& d);
};

class Destinations : public Component {
  public:
    Ref<GameManager> GM;
    std::vector<OtherPos> otherPositions;

    static void describe(Describe<Destinations>& d);
    void start() override;
};

}  // namespace fd::game
