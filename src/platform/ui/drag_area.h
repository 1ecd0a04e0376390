#pragma once
// A touch area for looking around: a drag inside it sets the input axes (by default "Mouse X"
// and "Mouse Y", y up) to the frame's movement in reference pixels times `sensitivity`. The
// axes read 0 again in the frame after the finger stops.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/pointer_handler.h"

namespace fd {

class InputSource;
enum class Axis : uint8_t;

class DragArea : public PointerHandler {
  public:
    static void describe(Describe<DragArea>& d);
    void onLoad() override;
    void onDisable() override;
    void lateUpdate() override;
    void pointerDrag(const PointerEvent& e) override;

  private:
    void publish();
    float sensitivity_ = 0.1f;
    std::string horizontalAxis_ = "Mouse X";
    std::string verticalAxis_ = "Mouse Y";
    std::shared_ptr<InputSource> source_;
    std::optional<Axis> horizontal_;
    std::optional<Axis> vertical_;
    vec2 frameDrag_{0.0f};  // reference pixels moved since the last lateUpdate, y up
};

}  // namespace fd
