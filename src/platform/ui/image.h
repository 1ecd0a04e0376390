#pragma once
// A picture or a plain coloured panel, optionally filled only in part (bars, radial timers).
#include <memory>

#include "platform/scene/assets.h"
#include "platform/ui/graphic.h"

namespace fd {

enum class FillMethod { Horizontal, Vertical, Radial };
// Where a horizontal or vertical fill grows from: the start is the left edge or the bottom, the
// end the right edge or the top (an upper eyelid closes from the top).
enum class FillOrigin { Start, End };

class Image : public Graphic {
  public:
    static void describe(Describe<Image>& d);
    void onLoad() override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // The shown part, 0..1; anything outside is clamped, so a bar that keeps growing stops at
    // exactly 1.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = clamp01(amount); }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }

  private:
    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Horizontal;  // horizontal fills from the left
    FillOrigin fillOrigin_ = FillOrigin::Start;
};

}  // namespace fd
