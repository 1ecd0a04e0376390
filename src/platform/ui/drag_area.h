#pragma once
// A touch area for looking around: a drag inside it sets the input axes (by default "Mouse X"
// and "Mouse Y", y up) to the frame's movement in reference pixels times `sensitivity`. The
// axes read 0 again in the frame after the finger stops.
#include <string>

#include "platform/ui/pointer_handler.h"

namespace fd {

class DragArea : public PointerHandler {
  public:
    static void describe(Describe<DragArea>& d);
    void onDisable() override;
    void lateUpdate() override;
    void pointerDrag(const PointerEvent& e) override;

  private:
    void publish();
    float sensitivity_ = 0.1f;
    std::string horizontalAxis_ = "Mouse X";
    std::string verticalAxis_ = "Mouse Y";
    vec2 frameDrag_{0.0f};  // reference pixels moved since the last lateUpdate, y up
};

}  // namespace fd
