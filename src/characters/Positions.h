#pragma once
// Puts the family members where the current level's story needs them when it starts: each
// member the level's record gives a spot is activated and placed there. It reads the level the
// game manager plays, so it lives inside a level zone (the scene checks hold it to that): the
// zone is activated only after the game manager has read the stored level.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

// One level's spots; an empty one leaves that member as the scene has it.
struct OtherPositions {
    Ref<Object> SonPosition;
    Ref<Object> DaughterPosition;
    Ref<Object> MomPosition;
    Ref<Object> DadPosition;

    static void describe(Describe<OtherPositions>& d);
};

class Positions : public Component {
  public:
    std::vector<OtherPositions> otherPositions;
    Ref<GameManager> GM;

    static void describe(Describe<Positions>& d);
    void start() override;
};

}  // namespace fd::game
