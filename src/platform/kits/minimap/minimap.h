#pragma once
// The minimap widget: a top-down view of the town around the transform it follows, with the
// active markers on it. It sits on a UI object with an image (its frame), is drawn over that
// image's rectangle, and folds away upwards while the animator beside it has "show" false.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"

namespace fd {

class Animator;

class Minimap : public Component {
  public:
    Ref<Object> target;      // the followed transform
    float viewSize = 60.0f;  // world units across the map
    float height = 80.0f;    // how far above the target the map looks down
    bool rotateWithTarget = true;
    float foldSeconds = 0.25f;  // time to fold or unfold completely
    Color frame{0.12f, 0.14f, 0.18f, 0.9f};

    static void describe(Describe<Minimap>& d);

    void start() override;
    void update() override;

    void setTarget(Object* o) { target = o; }
    Object* followed() const { return target.get(); }
    // 1 when fully shown, 0 when folded away.
    float unfolded() const { return unfolded_; }
    bool shown() const;

  private:
    Animator* animator_ = nullptr;
    float unfolded_ = 1.0f;
};

}  // namespace fd
