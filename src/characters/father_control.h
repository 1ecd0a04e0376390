#pragma once
// The father's on-foot components (PlayerMove, PlayerInputControllerC, PlayerAnimationC) are
// switched together: any step that moves him by script takes them off and gives them back
// afterwards. While off, he neither moves under input nor has his animator reset.
#include "platform/core/object.h"

namespace fd::game {

void takeFatherControl(Object& father);
void giveFatherControl(Object& father);

}  // namespace fd::game
