/*
 * Works out from the Ui's draw list which buttons can be pressed, and carries out key commands on
 * them. Nothing is cached but the focused object: each command tests reachability afresh, so
 * panels that open or close between commands are taken into account. Submit and Cancel end in
 * click(), Next and Previous in moveFocus.
 */
#include "platform/ui/key_navigation.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui.h"

namespace fd {

namespace {

bool takesPresses(const Ui& ui, const Object& o) {
    return ui.hitTest(ui.screenCenter(o)) == &o;
}

}  // namespace

std::vector<Button*> KeyNavigation::reachable() const {
    std::vector<Button*> buttons;
    for (const Ui::DrawItem& item : ui_.drawList()) {
        Object& o = item.graphic->object();
        auto* button = o.getComponent<Button>();
        if (!button || !button->isActiveAndEnabled() || !button->interactable()) continue;
        // An object with several graphics is drawn more than once; its first place in the list
        // counts.
        if (std::find(buttons.begin(), buttons.end(), button) != buttons.end()) continue;
        if (takesPresses(ui_, o)) buttons.push_back(button);
    }
    return buttons;
}

bool KeyNavigation::arrowsSteer() const {
    for (const Ui::DrawItem& item : ui_.drawList()) {
        const Object& o = item.graphic->object();
        for (PointerHandler* h : o.getComponents<PointerHandler>())
            if (h->isActiveAndEnabled() && h->standsInForArrowKeys() && takesPresses(ui_, o))
                return true;
    }
    return false;
}

// The stored focus is not cleared while its button is covered or disabled, so it shows again once
// the button is reachable.
Object* KeyNavigation::focused() const {
    Object* o = focus_.get();
    if (!o) return nullptr;
    auto* button = o->getComponent<Button>();
    bool live = button && button->isActiveAndEnabled() && button->interactable();
    return live && takesPresses(ui_, *o) ? o : nullptr;
}

Button* KeyNavigation::topmost(const std::vector<Button*>& buttons, bool (Button::*flag)() const) {
    // Later items are drawn on top, so the search runs from the back.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if (((*it)->*flag)()) return *it;
    return nullptr;
}

bool KeyNavigation::moveFocus(int step) {
    std::vector<Button*> buttons = reachable();
    if (buttons.empty()) return false;
    int count = static_cast<int>(buttons.size());
    auto at = std::find_if(buttons.begin(), buttons.end(),
                           [this](Button* b) { return &b->object() == focused(); });
    // Adding count keeps the remainder from going negative: with three buttons, Previous from 0
    // gives (0 - 1 + 3) % 3 = 2, and Next from 2 gives 0. With no live focus, the first move lands
    // on the topmost default button, else on the first, or the last when stepping back.
    int next = 0;
    if (at != buttons.end())
        next = (static_cast<int>(at - buttons.begin()) + step + count) % count;
    else if (Button* start = topmost(buttons, &Button::isDefault))
        next = static_cast<int>(std::find(buttons.begin(), buttons.end(), start) - buttons.begin());
    else if (step < 0)
        next = count - 1;
    focus_ = &buttons[next]->object();
    reveal(*focus_.get());
    return true;
}

void KeyNavigation::reveal(const Object& focused) const {
    const Rect rect = ui_.screenRect(focused);
    // Every ancestor is told, not just the nearest, so nested scrolling rows can each bring the
    // button into view.
    for (Object* o = focused.parent(); o; o = o->parent())
        for (PointerHandler* h : o->getComponents<PointerHandler>())
            if (h->isActiveAndEnabled()) h->reveal(rect, ui_.screenRect(*o), ui_.scaleOf(*o));
}

bool KeyNavigation::command(NavCommand command, bool byArrow) {
    switch (command) {
        case NavCommand::Submit: {
            Object* o = focused();
            Button* button =
                o ? o->getComponent<Button>() : topmost(reachable(), &Button::isDefault);
            if (!button) return false;
            // click() ignores the interactable flag; focused() and reachable() have already
            // checked it.
            button->click();
            return true;
        }
        case NavCommand::Cancel: {
            Button* button = topmost(reachable(), &Button::isCancel);
            if (!button) return false;
            button->click();
            return true;
        }
        case NavCommand::Next:
        case NavCommand::Previous:
            // Only arrows give way to a stick; other keys still move the focus.
            if (byArrow && arrowsSteer()) return false;
            return moveFocus(command == NavCommand::Next ? 1 : -1);
    }
    return false;
}

}  // namespace fd
