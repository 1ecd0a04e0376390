/*
 * Moves a widget's anchored position as the animator's state changes. Each lateUpdate asks blend_
 * for a step and, if there is one, mixes from from_ towards the state's target. onLoad has to run
 * first, since targets are measured from the rest_ it records.
 */
#include "platform/ui/state_slide.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace fd {

void StateSlideEntry::describe(Describe<StateSlideEntry>& d) {
    d.field("state", &StateSlideEntry::state);
    d.field("shift", &StateSlideEntry::shift);
}

void StateSlide::describe(Describe<StateSlide>& d) {
    d.field("places", &StateSlide::places);
    d.field("blendSeconds", &StateSlide::blendSeconds);
}

void StateSlide::onLoad() {
    if (!getComponent<RectTransform>()) log::error("{}: the widget has no RectTransform", label());
    rest_ = current();
    from_ = rest_;
}

void StateSlide::lateUpdate() {
    auto step = blend_.advance(object(), blendSeconds, world().time().delta());
    if (!step) return;
    // Starting from where the widget is now keeps it from jumping when the state changes halfway
    // through a slide.
    if (step->changed) from_ = current();
    apply(glm::mix(from_, target(step->state), step->factor));
}

vec2 StateSlide::target(const std::string& state) const {
    auto place = std::find_if(places.begin(), places.end(),
                              [&](const StateSlideEntry& p) { return p.state == state; });
    // With rest (10, 0) and shift (0, 50) the target is (10, 50). If a state is listed twice, the
    // first entry wins.
    return place == places.end() ? rest_ : rest_ + place->shift;
}

vec2 StateSlide::current() const {
    const auto* rect = getComponent<RectTransform>();
    return rect ? rect->anchoredPosition() : vec2(0.0f);
}

void StateSlide::apply(vec2 anchored) {
    if (auto* rect = getComponent<RectTransform>()) rect->setAnchoredPosition(anchored);
}

}  // namespace fd
