#pragma once
// A door leaf or shutter that is not drawn while it stands between the camera on screen and the
// father (and, in a held conversation view, whoever talks with him), and drawn again once it is
// out of the way. The cameras do not move for doors; its sight-only collider is what is tested.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class SeeThroughWhenBlocking : public Component {
  public:
    static void describe(Describe<SeeThroughWhenBlocking>& d);

    void lateUpdate() override;
    void onDisable() override;

  private:
    bool blocksTheView();
    bool withinReach(vec3 eye, vec3 point) const;
    bool standsBetween(vec3 eye, vec3 point) const;
    void setDrawn(bool drawn);

    Ref<GameManager> GM;
    bool hidden_ = false;
};

}  // namespace fd::game
