#pragma once
// What images and text labels share: a colour, and whether the widget catches the pointer
// (an opaque widget takes presses meant for what lies under it).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"

namespace fd {

class Graphic : public Component {
  public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

  protected:
    // Adds the shared fields to a widget's scene description.
    template <class T>
    static void describeGraphic(Describe<T>& d) {
        d.field("color", static_cast<Color T::*>(&Graphic::color_));
        d.field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget_));
    }

  private:
    Color color_;
    bool raycastTarget_ = true;
};

}  // namespace fd
