/*
 * Folds the enabled groups on an object and its ancestors into one effect; products and logical
 * ands give the same result in any order, so the walk can start at the object.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/object.h"

namespace fd {

void CanvasGroup::describe(Describe<CanvasGroup>& d) {
    d.field("alpha", &CanvasGroup::alpha_);
    d.field("interactable", &CanvasGroup::interactable_);
    d.field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
    d.op("setAlpha", &CanvasGroup::setAlpha);
}

CanvasGroup::Effect CanvasGroup::addGroupsOf(Effect above, const Object& object) {
    for (CanvasGroup* group : object.getComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // Alphas of 0.5 here and 0.5 on a parent leave 0.25.
        above.alpha *= group->alpha_;
        above.interactable = above.interactable && group->interactable_;
        above.blocksRaycasts = above.blocksRaycasts && group->blocksRaycasts_;
    }
    return above;
}

CanvasGroup::Effect CanvasGroup::effectOn(const Object& object) {
    Effect effect;
    for (const Object* o = &object; o; o = o->parent())
        effect = addGroupsOf(effect, *o);
    return effect;
}

void CanvasGroup::onLoad() {
    // The scene fills the field without going through setAlpha, so 1.5 becomes 1 here.
    alpha_ = clamp01(alpha_);
}

}  // namespace fd
