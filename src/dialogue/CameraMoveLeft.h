#pragma once
// The conversation camera that swings the view out with a growing heading about its target.
#include "dialogue/ConversationCamera.h"

namespace fd::game {

class CameraMoveLeft final : public ConversationCamera {
  public:
    CameraMoveLeft() : ConversationCamera(1.0f) {}
    static void describe(Describe<CameraMoveLeft>& d) { describeCommon(d); }
};

}  // namespace fd::game
