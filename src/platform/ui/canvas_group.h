#pragma once
// Fades and locks a whole branch of widgets: alpha multiplies down the hierarchy, and a group
// that is not interactable or does not block raycasts passes that on to every widget below it.
#include "platform/core/component.h"
#include "platform/scene/describe.h"

namespace fd {

class Object;

class CanvasGroup : public Component {
  public:
    static void describe(Describe<CanvasGroup>& d);
    void onLoad() override;

    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = clamp01(alpha); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    // What the enabled groups on `object` and its ancestors add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect effectOn(const Object& object);
    // `above` with the enabled groups on `object` itself added.
    static Effect addGroupsOf(Effect above, const Object& object);

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace fd
