#pragma once
// The root of a screen of widgets. Its enabled flag shows and hides everything under it. The
// widgets are laid out against `referenceResolution` and scaled to the real screen: by its width
// (match 0), its height (match 1) or a blend between the two.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"

namespace fd {

class Canvas : public Component {
  public:
    static void describe(Describe<Canvas>& d);
    void onEnable() override;
    void onDisable() override;

    vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(vec2 r) { referenceResolution_ = r; }
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void setMatchWidthOrHeight(float match) { matchWidthOrHeight_ = clamp01(match); }

    // Screen pixels per reference pixel on a screen of `screen` pixels.
    float scaleFor(vec2 screen) const;

  private:
    vec2 referenceResolution_{1280.0f, 720.0f};
    int sortOrder_ = 0;  // higher sorts draw later, on top
    float matchWidthOrHeight_ = 0.5f;
};

}  // namespace fd
