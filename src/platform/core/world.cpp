/*
 * Runs the frame loop and carries objects and components through their lives. frame() moves time
 * on, then runs starts, fixed steps, updates, due routines, animation, late updates, rendering,
 * end-of-frame routines, queued destroys and queued calls, in that order. A component gets
 * onEnable as it goes live, but joins the per-frame hook lists only once its start has run.
 * destroy() merely queues; processDestroys() later runs the closing hooks and marks objects dead,
 * and sweep() takes the dead out of the world's lists before freeing them.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <utility>

#include "platform/core/log.h"

namespace fd {

// Components that override one per-frame hook, in scene order. Changes made while the list is
// being walked wait until the walk is over, so a hook that enables another component does not
// run it in the same pass.
struct World::HookList {
    // The order is copied from the component so that binary search still works across entries
    // whose component has been nulled.
    struct Entry {
        uint64_t order;
        Component* component;
    };
    std::vector<Entry> entries;
    std::vector<Component*> adding;
    bool dirty = false;

    void add(Component& c) { adding.push_back(&c); }
    // An entry is nulled, not erased, so the indexes of a walk in progress stay valid and the
    // component is skipped for the rest of that pass. One still waiting in adding has no live
    // entry and is simply dropped.
    void remove(Component& c) {
        if (std::erase(adding, &c)) return;
        auto it = std::lower_bound(entries.begin(), entries.end(), c.order(),
                                   [](const Entry& e, uint64_t o) { return e.order < o; });
        if (it != entries.end() && it->component == &c) {
            it->component = nullptr;
            dirty = true;
        }
    }
    // Must not run during a walk, since it shifts entries. With orders 3, 7 and 9 listed, 7 nulled
    // and 5 waiting, the result is 3, 5, 9.
    void settle() {
        if (dirty) {
            std::erase_if(entries, [](const Entry& e) { return e.component == nullptr; });
            dirty = false;
        }
        if (adding.empty()) return;
        for (Component* c : adding) {
            auto it = std::lower_bound(entries.begin(), entries.end(), c->order(),
                                       [](const Entry& e, uint64_t o) { return e.order < o; });
            entries.insert(it, {c->order(), c});
        }
        adding.clear();
    }
};

namespace {
constexpr int kListUpdate = 0;
constexpr int kListFixed = 1;
constexpr int kListLate = 2;
// Position i holds the hook bit served by lists_[i]; a component with the Update and LateUpdate
// bits goes into lists 0 and 2.
constexpr uint32_t kListHooks[] = {hook::Update, hook::FixedUpdate, hook::LateUpdate};
}  // namespace

World::World() {
    for (int i = 0; i < 3; ++i)
        lists_.push_back(std::make_unique<HookList>());
}

World::~World() {
    // Tear down without hooks: the world is going away with everything in it.
    for (auto& o : owned_)
        for (auto& c : o->components_)
            c->stopAllRoutines();
    owned_.clear();
}

Object& World::createDetached(std::string name, Object* parent) {
    auto object = std::make_unique<Object>(*this, std::move(name), nextOrder());
    Object& o = *object;
    owned_.push_back(std::move(object));
    objectOrder_.push_back(&o);
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    return o;
}

Object& World::createObject(std::string name, Object* parent) {
    Object& o = createDetached(std::move(name), parent);
    if (!parent || parent->inScene_) enterScene(o);
    return o;
}

void World::enterScene(Object& root) {
    // Mark the whole tree first so activation can reach every part of it.
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->inScene_ = true;
        for (Object* c : o->children_)
            stack.push_back(c);
    }
    bool parentActive = !root.parent_ || root.parent_->activeInHierarchy_;
    if (root.activeSelf_ && parentActive) root.propagateActivation(true);
}

// typeid gives the component's dynamic type, so this must be called after construction is
// complete; from a base constructor it would file the component under the base class.
void World::registerComponent(Component& c) {
    byType_[std::type_index(typeid(c))].push_back(&c);
}

// live_ is set before onEnable runs, so a nested call returns at once and a switch-off inside
// onEnable can be seen afterwards.
void World::componentBecameLive(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    guarded(c, "onEnable", [&] { c.onEnable(); });
    if (!c.live_) return;  // onEnable switched it off again
    // Until start has run, the component only queues for runStarts(), which lists it afterwards.
    // pendingStart_ keeps it to one queue entry when it is switched off and on again before its
    // turn.
    if (!c.started_) {
        if (!c.pendingStart_) {
            c.pendingStart_ = true;
            pendingStarts_.push_back(&c);
        }
        return;
    }
    // Already started, so it rejoins its lists directly. The listed_ bits prevent a second entry
    // if onEnable toggled the component and a nested call has listed it.
    for (int i = 0; i < 3; ++i)
        if ((c.hooks_ & kListHooks[i]) && !(c.listed_ & kListHooks[i])) {
            lists_[i]->add(c);
            c.listed_ |= kListHooks[i];
        }
}

void World::componentLeftLive(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    for (int i = 0; i < 3; ++i)
        if (c.listed_ & kListHooks[i]) {
            lists_[i]->remove(c);
            c.listed_ &= ~kListHooks[i];
        }
    guarded(c, "onDisable", [&] { c.onDisable(); });
}

void World::destroy(Object& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    pendingDestroyObjects_.push_back(&object);
}

void World::destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    pendingDestroyComponents_.push_back(&component);
}

void World::keepAcrossLoads(Object& root) {
    if (root.parent_) {
        // clearScene() tests survivesLoads_ on roots only, so the flag on a child would not save
        // it from going with its root.
        log::warn("'{}' is kept across loads only as a root object; detaching it", root.path());
        root.setParent(nullptr);
    }
    root.survivesLoads_ = true;
}

void World::clearScene() {
    std::vector<Object*> roots;
    for (Object* o : objectOrder_)
        if (!o->parent_ && !o->survivesLoads_ && o->inScene_) roots.push_back(o);
    for (Object* r : roots)
        destroyNow(*r);
    sweep();
}

void World::discardDetached(Object& root) {
    if (root.inScene_ || root.dead_) return;
    destroyNow(root);
    sweep();
}

Object* World::findObject(std::string_view name) const {
    for (Object* o : objectOrder_)
        if (o->activeInHierarchy_ && o->name_ == name) return o;
    return nullptr;
}

// Clearing movedListed_ lets an object be listed again on its next change. The swap hands the
// caller's emptied buffer back as the new list, so its capacity is reused.
void World::takeMoved(std::vector<Object*>& into) {
    for (Object* o : moved_)
        o->movedListed_ = false;
    into.clear();
    std::swap(into, moved_);
}

void World::addSubsystem(Subsystem& subsystem) {
    subsystems_.push_back(&subsystem);
}

void World::removeSubsystem(Subsystem& subsystem) {
    std::erase(subsystems_, &subsystem);
}

void World::atEndOfFrame(std::function<void()> call) {
    endOfFrameCalls_.push_back(std::move(call));
}

namespace {

// An object whose destroy is due at the end of this frame, by itself or with an ancestor.
bool beingDestroyed(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        if (o->destroying()) return true;
    return false;
}

}  // namespace

void World::deliverTrigger(TriggerEvent event, Object& to, Collider& other,
                           const Object& otherObject) {
    struct Reaction {
        uint32_t hook;
        void (Component::*call)(Collider&);
        const char* what;
    };
    // Indexed by the value of TriggerEvent, so the rows must keep its order: Exit is 2 and picks
    // onTriggerExit.
    static constexpr Reaction kReactions[] = {
        {hook::TriggerEnter, &Component::onTriggerEnter, "onTriggerEnter"},
        {hook::TriggerStay, &Component::onTriggerStay, "onTriggerStay"},
        {hook::TriggerExit, &Component::onTriggerExit, "onTriggerExit"},
    };
    const Reaction& r = kReactions[static_cast<int>(event)];
    // An overlap the physics step still reports for something on its way out (a one-shot
    // volume that removed itself, a body being destroyed) is over for the game.
    auto delivers = [&] {
        return to.activeInHierarchy_ && !beingDestroyed(to) && !beingDestroyed(otherObject);
    };
    if (!delivers()) return;
    // By index: a reaction may add components to the object.
    for (size_t i = 0; i < to.components_.size(); ++i) {
        Component& c = *to.components_[i];
        // Asked again for each component, because an earlier reaction may have deactivated the
        // object or queued either side for destruction.
        if ((c.hooks_ & r.hook) && !c.destroying_ && delivers())
            guarded(c, r.what, [&] { (c.*r.call)(other); });
    }
}

void World::frame(double unscaledSeconds) {
    // A negative time counts as 0 and a long stall as kMaxFrameTime. If 0.02 seconds is under the
    // cap and the scale is 0.5, now_ advances by 0.01 and unscaledNow_ by 0.02.
    float unscaled =
        static_cast<float>(std::clamp(unscaledSeconds, 0.0, double(Time::kMaxFrameTime)));
    time_.unscaledDelta_ = unscaled;
    time_.delta_ = unscaled * time_.scale_;
    time_.now_ += time_.delta_;
    time_.unscaledNow_ += unscaled;
    ++time_.frameCount_;
    routines_.setNow(time_.now_);
    routines_.beginFrame();

    for (Subsystem* s : subsystems_)
        s->beginFrame();
    runStarts();
    runFixedSteps();
    runHook(kListUpdate, &Component::update, "update");
    routines_.runDue(time_.now_);
    // A copy is walked so that a call may add or remove subsystems without upsetting the loop; an
    // addition is first seen by the next walk.
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_))
        s->animate(time_.delta_);
    runHook(kListLate, &Component::lateUpdate, "lateUpdate");
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_))
        s->render();
    routines_.runEndOfFrame();
    processDestroys();
    // Swapped out first, so a call that queues another one leaves it for the end of the next
    // frame.
    std::vector<std::function<void()>> calls;
    calls.swap(endOfFrameCalls_);
    for (auto& call : calls)
        call();
    for (Subsystem* s : std::vector<Subsystem*>(subsystems_))
        s->endFrame();
}

void World::runStarts() {
    // Starts may bring further components to life; they start in this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        // Cleared before the checks, so a component skipped here because it is switched off can
        // queue again when it next goes live.
        c->pendingStart_ = false;
        if (!c->live_ || c->started_ || c->destroying_) continue;
        // Set before start() runs: if start() switches the component off and on,
        // componentBecameLive() lists it at once instead of queueing a second start.
        c->started_ = true;
        guarded(*c, "start", [&] { c->start(); });
        if (!c->live_) continue;
        for (int l = 0; l < 3; ++l)
            if ((c->hooks_ & kListHooks[l]) && !(c->listed_ & kListHooks[l])) {
                lists_[l]->add(*c);
                c->listed_ |= kListHooks[l];
            }
    }
    pendingStarts_.clear();
}

void World::runFixedSteps() {
    if (time_.scale_ <= 0.0f) return;
    time_.fixedAccumulator_ += time_.delta_;
    // The small margin lets a step run when rounding leaves the sum just short. With a step of
    // 0.02, for example, 0.05 gives two steps and carries 0.01 over, and 0.0199995 still gives
    // one.
    while (time_.fixedAccumulator_ >= Time::kFixedStep - 1e-6) {
        time_.fixedAccumulator_ -= Time::kFixedStep;
        time_.inFixedStep_ = true;
        runHook(kListFixed, &Component::fixedUpdate, "fixedUpdate");
        for (Subsystem* s : std::vector<Subsystem*>(subsystems_))
            s->fixedStep(Time::kFixedStep);
        time_.inFixedStep_ = false;
    }
}

void World::runHook(int list, void (Component::*hook)(), const char* what) {
    HookList& l = *lists_[list];
    // Takes in what changed since the last pass. From here to the second settle(), additions wait
    // in adding and removals only null entries, so n and the indexes hold.
    l.settle();
    const size_t n = l.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = l.entries[i].component;
        if (!c) continue;
        guarded(*c, what, [&] { (c->*hook)(); });
    }
    l.settle();
}

void World::processDestroys() {
    if (pendingDestroyComponents_.empty() && pendingDestroyObjects_.empty()) return;
    // Destroying may queue further destroys (onDestroy hooks); keep going until none are left.
    while (!pendingDestroyComponents_.empty() || !pendingDestroyObjects_.empty()) {
        std::vector<Component*> components;
        components.swap(pendingDestroyComponents_);
        for (Component* c : components)
            destroyComponentNow(*c);
        std::vector<Object*> objects;
        objects.swap(pendingDestroyObjects_);
        for (Object* o : objects)
            if (!o->dead_) destroyNow(*o);  // may be gone with a destroyed ancestor
    }
    // Dead objects are freed only now, so a queued pointer to something that went with its
    // ancestor can still be tested for dead_ in the loop.
    sweep();
}

void World::destroyComponentNow(Component& c) {
    Object& o = c.object();
    if (o.dead_) return;
    c.stopAllRoutines();
    if (c.live_) componentLeftLive(c);
    if (c.loaded_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
    std::erase(byType_[std::type_index(typeid(c))], &c);
    std::erase(pendingStarts_, &c);
    auto it = std::find_if(o.components_.begin(), o.components_.end(),
                           [&](auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) o.components_.erase(it);
}

void World::destroyNow(Object& root) {
    // Children go first, last created first, so parents outlive their parts' hooks.
    std::vector<Object*> kids = root.children_;
    // Works on the copy, since each child erases itself from root.children_ as it dies.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        destroyNow(**it);
    // Switching off gets a loop of its own, so the onDisable hooks of all live components run
    // before the first onDestroy.
    for (auto& c : root.components_) {
        c->destroying_ = true;
        c->stopAllRoutines();
        if (c->live_) componentLeftLive(*c);
    }
    for (auto& c : root.components_)
        if (c->loaded_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
    for (auto& c : root.components_)
        c->stopAllRoutines();  // started by onDestroy
    if (root.parent_ && !root.parent_->dead_) std::erase(root.parent_->children_, &root);
    root.dead_ = true;
    // Cut only after the hooks, so references keep working inside onDestroy and read as gone from
    // here on. The memory itself stays until sweep().
    root.lifeline_->object = nullptr;
    for (auto& c : root.components_)
        c->lifeline_->component = nullptr;
    sweepNeeded_ = true;
}

// Removes dead objects in one pass, so clearing a large scene stays linear.
void World::sweep() {
    if (!sweepNeeded_) return;
    sweepNeeded_ = false;
    auto deadComponent = [](Component* c) { return c->object_->dead_; };
    // The test reads the component's object, so the pointer lists are filtered while owned_ still
    // holds the dead; owned_ must come last.
    std::erase_if(pendingStarts_, deadComponent);
    for (auto& [type, list] : byType_)
        std::erase_if(list, deadComponent);
    for (auto& l : lists_) {
        std::erase_if(l->adding, deadComponent);
        for (auto& e : l->entries)
            if (e.component && deadComponent(e.component)) {
                e.component = nullptr;
                l->dirty = true;
            }
    }
    // A destroy still queued for something a scene switch already removed has nothing left to do.
    std::erase_if(pendingDestroyComponents_, deadComponent);
    std::erase_if(pendingDestroyObjects_, [](Object* o) { return o->dead_; });
    std::erase_if(moved_, [](Object* o) { return o->dead_; });
    std::erase_if(objectOrder_, [](Object* o) { return o->dead_; });
    std::erase_if(owned_, [](const std::unique_ptr<Object>& o) { return o->dead_; });
}

}  // namespace fd
