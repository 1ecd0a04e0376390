#pragma once
// A fixed-time cover: a bar that fills in ten seconds of game time, then swaps its canvas for
// the main one.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"
#include "platform/ui/image.h"

namespace fd::game {

class LoadingCanvas : public Component {
  public:
    Ref<Object> ThisCanvas;
    Ref<Object> MainCanvas;
    Ref<Image> FillImage;

    static void describe(Describe<LoadingCanvas>& d);
    void start() override;
    void update() override;
};

}  // namespace fd::game
