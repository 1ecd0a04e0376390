/*
 * Routes pointer input to widgets and lists what to draw, both from the same walk of the canvas
 * trees, so drawing and hit testing share one order. pointerDown raycasts and stores a Press;
 * later moves and the release with that pointer id go to the handlers held in it, wherever the
 * pointer is by then. Before a move or release is delivered, and at endFrame, handlers that
 * stopped taking input are dropped with a pointerCancel. Refs are resolved again before each call,
 * since a handler may destroy objects.
 */
#include "platform/ui/ui.h"

#include <algorithm>
#include <functional>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace fd {

namespace {

// The canvas an object is drawn in: the topmost canvas among it and its ancestors.
Canvas* rootCanvasOf(const Object& object) {
    Canvas* root = nullptr;
    for (const Object* o = &object; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>()) root = c;
    return root;
}

// Nested canvases are reached through their root's tree; treating them as roots too would draw
// their widgets twice.
bool isRootCanvas(const Canvas& canvas) {
    const Object* parent = canvas.object().parent();
    return !parent || !parent->getComponentInParent<Canvas>();
}

// An object without a RectTransform passes its parent's rect on unchanged, so plain grouping
// objects don't disturb the layout below them.
Rect placeIn(const Object& o, const Rect& parent, float scale) {
    auto* rt = o.getComponent<RectTransform>();
    return rt ? rt->layout(parent, scale) : parent;
}

// What a shown object carries down to its children while the widget tree is walked.
struct Place {
    Rect rect;
    CanvasGroup::Effect groups;
};

using Visit = std::function<void(Object&, const Place&)>;

// Parents before children, earlier siblings before later ones; hidden branches are skipped.
void visitTree(Object& o, const Place& place, float scale, const Visit& visit) {
    visit(o, place);
    for (Object* child : o.children()) {
        if (!child->activeInHierarchy()) continue;
        // Disabling a nested canvas hides its whole branch, though its object stays active.
        if (auto* nested = child->getComponent<Canvas>(); nested && !nested->enabled()) continue;
        visitTree(
            *child,
            {placeIn(*child, place.rect, scale), CanvasGroup::addGroupsOf(place.groups, *child)},
            scale, visit);
    }
}

// Every shown object, in drawing order; a root canvas covers the whole screen.
void visitShown(const std::vector<Canvas*>& roots, vec2 screen, const Visit& visit) {
    for (Canvas* canvas : roots) {
        Object& root = canvas->object();
        Place whole{Rect{vec2(0.0f), screen}, CanvasGroup::addGroupsOf({}, root)};
        visitTree(root, whole, canvas->scaleFor(screen), visit);
    }
}

// Whether the widget is on screen: active, under canvases that are all enabled.
bool drawn(const Object& widget) {
    if (!widget.activeInHierarchy()) return false;
    for (const Object* o = &widget; o; o = o->parent())
        if (auto* canvas = o->getComponent<Canvas>(); canvas && !canvas->enabled()) return false;
    return true;
}

std::vector<PointerHandler*> liveHandlers(const Object& o) {
    std::vector<PointerHandler*> found;
    for (PointerHandler* h : o.getComponents<PointerHandler>())
        if (h->isActiveAndEnabled()) found.push_back(h);
    return found;
}

}  // namespace

struct Ui::Hit {
    Graphic* graphic = nullptr;  // the topmost raycast target under the pointer
    Object* target = nullptr;    // the object whose handlers take the press
    std::vector<PointerHandler*> handlers;
};

// What is remembered of a pointer from down to up. The Refs allow the target or a handler to be
// destroyed meanwhile: get() then gives null and the event is skipped.
struct Ui::Press {
    int pointer = 0;
    Ref<Object> target;
    std::vector<Ref<PointerHandler>> handlers;
    vec2 pressPosition{0.0f};
    vec2 last{0.0f};
};

Ui::Ui(World& world) : world_(world) {
    // Canvases enabled before this Ui existed are picked up here; others come in through
    // addCanvas.
    for (Canvas* c : world.findAllByType<Canvas>())
        if (c->isActiveAndEnabled()) addCanvas(*c);
    world_.addSubsystem(*this);
}

Ui::~Ui() {
    world_.removeSubsystem(*this);
    // Another Ui may have become the service by now, and clearing it would cut that one off.
    if (world_.findService<Ui>() == this) world_.setService<Ui>(nullptr);
}

void Ui::setScreenSize(vec2 pixels) {
    // 1920 x 0 becomes 1920 x 1, so no layout or scale is worked out from an empty screen.
    screen_ = glm::max(pixels, vec2(1.0f));
}

void Ui::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void Ui::removeCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

std::vector<Canvas*> Ui::rootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && isRootCanvas(*c)) roots.push_back(c);
    // A lower sortOrder comes first and so lies beneath. For orders 1, 0, 0 the two zeros come
    // first, ranked between themselves by object order, and the 1 is drawn on top.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return a->object().order() < b->object().order();
    });
    return roots;
}

float Ui::scaleOf(const Object& widget) const {
    Canvas* root = rootCanvasOf(widget);
    return root ? root->scaleFor(screen_) : 1.0f;
}

Rect Ui::screenRect(const Object& widget) const {
    Canvas* root = rootCanvasOf(widget);
    if (!root) return Rect{};
    std::vector<const Object*> chain;  // from the widget up to just below the canvas
    // The root canvas's own RectTransform is left out, as in visitShown, because a root canvas
    // covers the whole screen.
    for (const Object* o = &widget; o != &root->object(); o = o->parent())
        chain.push_back(o);
    float scale = root->scaleFor(screen_);
    Rect rect{vec2(0.0f), screen_};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        rect = placeIn(**it, rect, scale);
    return rect;
}

std::vector<Ui::DrawItem> Ui::drawList() const {
    std::vector<DrawItem> items;
    visitShown(rootCanvases(), screen_, [&](Object& o, const Place& place) {
        for (Graphic* g : o.getComponents<Graphic>())
            if (g->enabled()) items.push_back({g, place.rect, place.groups.alpha});
    });
    return items;
}

Ui::Hit Ui::raycast(vec2 position) const {
    Hit hit;
    // The last catcher in drawing order is the one on top.
    visitShown(rootCanvases(), screen_, [&](Object& o, const Place& place) {
        // Skips this object only: its children are still visited, so a child reaching outside its
        // parent's rect can be hit. A group that doesn't block raycasts lets the press through to
        // what is drawn below.
        if (!place.groups.blocksRaycasts || !place.rect.contains(position)) return;
        for (Graphic* g : o.getComponents<Graphic>())
            if (g->enabled() && g->raycastTarget()) hit.graphic = g;
    });
    if (!hit.graphic) return hit;
    // The text on a button presses the button: the press climbs to the nearest object with live
    // handlers. The walk ends there even if that object is not interactable or its handlers refuse
    // the pointer, so a disabled button swallows the press rather than passing it to its parents.
    for (Object* o = &hit.graphic->object(); o; o = o->parent()) {
        auto handlers = liveHandlers(*o);
        if (handlers.empty()) continue;
        if (!CanvasGroup::effectOn(*o).interactable) return hit;
        for (PointerHandler* h : handlers)
            if (h->acceptsPointer()) hit.handlers.push_back(h);
        if (!hit.handlers.empty()) hit.target = o;
        return hit;
    }
    return hit;
}

Object* Ui::hitTest(vec2 position) const {
    return raycast(position).target;
}

Ui::Press* Ui::pressOf(int pointer) {
    for (auto& p : presses_)
        if (p->pointer == pointer) return p.get();
    return nullptr;
}

namespace {

// The rect and scale are the target's, not those of the graphic that was hit, and are worked out
// for each event because layout can change during a press.
PointerEvent eventFor(const Ui& ui, const Object& target, int pointer, vec2 position, vec2 delta,
                      vec2 pressPosition) {
    PointerEvent e;
    e.pointer = pointer;
    e.position = position;
    e.delta = delta;
    e.pressPosition = pressPosition;
    e.rect = ui.screenRect(target);
    e.scale = ui.scaleOf(target);
    return e;
}

}  // namespace

void Ui::pointerDown(vec2 position, int pointer) {
    // A finger that never reported lifting ends its old press first.
    if (pressOf(pointer)) pointerUp(position, pointer);
    Hit hit = raycast(position);
    auto press = std::make_unique<Press>();
    press->pointer = pointer;
    press->pressPosition = position;
    press->last = position;
    press->target = hit.target;
    for (PointerHandler* h : hit.handlers)
        press->handlers.emplace_back(h);
    // A copy, because a handler may end this press, and destroy the Press with it, while the loop
    // runs.
    std::vector<Ref<PointerHandler>> handlers = press->handlers;
    // Stored even without a target; its moves then do nothing, so sliding onto a widget doesn't
    // press it.
    presses_.push_back(std::move(press));
    if (!hit.target) return;
    PointerEvent e = eventFor(*this, *hit.target, pointer, position, vec2(0.0f), position);
    for (auto& h : handlers)
        if (PointerHandler* handler = h.get(); handler && handler->isActiveAndEnabled())
            world_.guarded(*handler, "pointerDown", [&] { handler->pointerDown(e); });
}

namespace {

// How far, in screen pixels, a press on a button moves before it counts as a drag.
constexpr float kDragStart = 12.0f;

}  // namespace

// Lets a scroll view take over a drag that began on a button inside it. At 11 pixels from the
// press the button still has it; at 12 the nearest ancestor with willing handlers gets it, and
// later events go there alone, so the release doesn't click the button. A handler that uses drags
// itself keeps the press however far it moves.
void Ui::handDragToAncestor(Press& press, vec2 position) {
    Object* target = press.target.get();
    if (!target || glm::distance(position, press.pressPosition) < kDragStart) return;
    for (auto& h : press.handlers)
        if (PointerHandler* handler = h.get(); handler && handler->usesDrag()) return;
    for (Object* o = target->parent(); o; o = o->parent()) {
        std::vector<Ref<PointerHandler>> takers;
        for (PointerHandler* h : liveHandlers(*o))
            if (h->takesChildDrags() && h->acceptsPointer()) takers.emplace_back(h);
        if (takers.empty()) continue;
        press.target = o;
        press.handlers = std::move(takers);
        return;
    }
}

// Erases the handlers that can no longer take the press and tells each of them once; they get no
// later drag, up or click from it. Hiding the target or making its group non-interactable lets go
// of them all, while disabling one handler lets go of that one.
void Ui::cancelLetGo(Press& press) {
    Object* target = press.target.get();
    bool shown = target && drawn(*target) && CanvasGroup::effectOn(*target).interactable;
    std::vector<PointerHandler*> letGo;
    std::erase_if(press.handlers, [&](const Ref<PointerHandler>& h) {
        PointerHandler* handler = h.get();
        if (!handler) return true;  // gone with its object
        if (shown && handler->isActiveAndEnabled() && handler->acceptsPointer()) return false;
        letGo.push_back(handler);
        return true;
    });
    if (letGo.empty() || !target) return;
    PointerEvent e =
        eventFor(*this, *target, press.pointer, press.last, vec2(0.0f), press.pressPosition);
    for (PointerHandler* handler : letGo)
        world_.guarded(*handler, "pointerCancel", [&] { handler->pointerCancel(e); });
}

void Ui::endFrame() {
    // Catches widgets hidden while a finger rests and no move arrives. An index keeps working if a
    // pointerCancel handler starts a press and the vector grows.
    for (size_t i = 0; i < presses_.size(); ++i)
        cancelLetGo(*presses_[i]);
}

void Ui::pointerMove(vec2 position, int pointer) {
    Press* p = pressOf(pointer);
    if (!p) return;
    cancelLetGo(*p);
    handDragToAncestor(*p, position);
    // Only the step since the last event, so an ancestor that has just taken over doesn't jump by
    // the whole distance from the press.
    vec2 delta = position - p->last;
    p->last = position;
    Object* target = p->target.get();
    if (!target) return;
    PointerEvent e = eventFor(*this, *target, pointer, position, delta, p->pressPosition);
    for (auto& h : std::vector<Ref<PointerHandler>>(p->handlers))
        if (PointerHandler* handler = h.get(); handler && handler->isActiveAndEnabled())
            world_.guarded(*handler, "pointerDrag", [&] { handler->pointerDrag(e); });
}

void Ui::pointerUp(vec2 position, int pointer) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [pointer](auto& p) { return p->pointer == pointer; });
    if (it == presses_.end()) return;
    std::unique_ptr<Press> press = std::move(*it);
    // Taken out of the list before any handler runs, so a handler that calls back into this Ui
    // finds the pointer already released.
    presses_.erase(it);
    cancelLetGo(*press);
    Object* target = press->target.get();
    if (!target) return;
    PointerEvent e =
        eventFor(*this, *target, pointer, position, position - press->last, press->pressPosition);
    for (auto& h : press->handlers)
        if (PointerHandler* handler = h.get(); handler && handler->isActiveAndEnabled())
            world_.guarded(*handler, "pointerUp", [&] { handler->pointerUp(e); });
    // A click needs the release over the pressed object, and the object still taking presses.
    if (raycast(position).target != target) return;
    for (auto& h : press->handlers)
        if (PointerHandler* handler = h.get();
            handler && handler->isActiveAndEnabled() && handler->acceptsPointer())
            world_.guarded(*handler, "pointerClick", [&] { handler->pointerClick(e); });
}

// Offers the wheel to the object under the pointer, then to its ancestors, until a handler uses
// it. Unlike a press, it passes over non-interactable objects instead of stopping, so a disabled
// button in a row doesn't block scrolling the row.
bool Ui::scroll(vec2 position, vec2 notches) {
    Hit hit = raycast(position);
    if (!hit.graphic) return false;
    for (Object* o = &hit.graphic->object(); o; o = o->parent()) {
        if (!CanvasGroup::effectOn(*o).interactable) continue;
        PointerEvent e = eventFor(*this, *o, 0, position, vec2(0.0f), position);
        for (PointerHandler* h : liveHandlers(*o)) {
            bool used = false;
            world_.guarded(*h, "pointerScroll", [&] { used = h->pointerScroll(e, notches); });
            if (used) return true;
        }
    }
    return false;
}

// Goes through the same raycast as a finger, so whatever covers the widget's centre gets the tap
// instead.
void Ui::tap(const Object& widget, int pointer) {
    vec2 at = screenCenter(widget);
    pointerDown(at, pointer);
    pointerUp(at, pointer);
}

}  // namespace fd
