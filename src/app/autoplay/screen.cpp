/*
 * Lets the bots judge by the interface's own hit test whether a widget can be pressed, and clears
 * away an advertisement panel.
 */
#include "app/autoplay/screen.h"

#include "platform/core/log.h"
#include "platform/kits/ads/local_ad_kit.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui.h"

namespace fd {

bool shownAndOnTop(World& world, const Object& widget) {
    if (!widget.activeInHierarchy()) return false;
    // A disabled canvas anywhere up the parent chain hides the widget even while its object is
    // active.
    for (const Object* o = &widget; o; o = o->parent())
        if (auto* canvas = o->getComponent<Canvas>(); canvas && !canvas->enabled()) return false;
    Ui& ui = world.service<Ui>();
    Rect rect = ui.screenRect(widget);
    if (rect.size().x <= 0 || rect.size().y <= 0) return false;
    Object* hit = ui.hitTest(rect.center());
    // A hit on a descendant, such as a button's label, still counts as the widget.
    return hit && (hit == &widget || hit->isDescendantOf(widget));
}

bool closeAdvertisement(World& world) {
    auto* ads = dynamic_cast<ads::LocalAdKit*>(world.findService<ads::BannerAdKit>());
    if (!ads || !ads->panelShown() || !ads->closePanel()) return false;
    log::info("bot: closed the advertisement");
    return true;
}

}  // namespace fd
