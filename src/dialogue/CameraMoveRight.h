#pragma once
// The mirror twin of CameraMoveLeft: swings the view out with a falling heading.
#include "dialogue/ConversationCamera.h"

namespace fd::game {

class CameraMoveRight final : public ConversationCamera {
  public:
    CameraMoveRight() : ConversationCamera(-1.0f) {}
    static void describe(Describe<CameraMoveRight>& d) { describeCommon(d); }

  protected:
    void onPlainHandBack() override;
};

}  // namespace fd::game
