#pragma once
// The running game world: every scene object, the frame loop in its fixed order, time, timed
// sequences, pending destroys, and the engine services registered by type.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/subsystem.h"
#include "platform/core/time.h"

namespace fd {

// The three moments two volumes meet: they begin to overlap, go on overlapping, part.
enum class TriggerEvent { Enter, Stay, Exit };

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Objects. A new root object enters the scene at once (active, hooks live).
    Object& createObject(std::string name = "Object", Object* parent = nullptr);
    // Creates an object that stays out of the scene until enterScene(); scene loading builds
    // whole trees this way and then brings them in together.
    Object& createDetached(std::string name, Object* parent);
    void enterScene(Object& root);
    // Takes effect at the end of the frame: onDestroy runs then and references read as gone.
    void destroy(Object& object);
    void destroy(Component& component);
    void keepAcrossLoads(Object& root);
    // Destroys every object in the scene not kept across loads, now (the scene switch at the
    // end of a frame). Detached trees (a scene being built) are left alone.
    void clearScene();
    // Removes a detached tree that will never enter the scene (a failed load), now.
    void discardDetached(Object& root);
    const std::vector<Object*>& objects() const { return objectOrder_; }
    Object* findObject(std::string_view name) const;  // first active object with that name

    // The first component of type T on an object active in hierarchy, in scene order.
    template <class T>
    T* findByType() const;
    template <class T>
    std::vector<T*> findAllByType(bool includeInactive = false) const;

    // One frame in the engine's order, advancing `unscaledSeconds` (capped).
    void frame(double unscaledSeconds);
    // Runs `call` at the end of the current frame, after pending destroys (scene switches).
    void atEndOfFrame(std::function<void()> call);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }

    // Engine services by type, e.g. world.service<Physics>(). Throws if none is registered.
    template <class S>
    S& service() const;
    template <class S>
    S* findService() const;
    template <class S>
    void setService(S* service) {
        if (service)
            services_[std::type_index(typeid(S))] = service;
        else
            services_.erase(std::type_index(typeid(S)));
    }
    // Subsystems take part in the frame in the order they were added.
    void addSubsystem(Subsystem& subsystem);
    void removeSubsystem(Subsystem& subsystem);

    // Engine internals used by Object and Component.
    void componentBecameLive(Component& c);
    void componentLeftLive(Component& c);
    void registerComponent(Component& c);
    uint64_t nextOrder() { return ++orderCounter_; }
    // Calls fn, logging any exception as an error of `c` in `what` instead of propagating it.
    template <class F>
    void guarded(Component& c, const char* what, F&& fn);
    // Sends a trigger reaction to every component of `to` that overrides it, enabled or not,
    // while `to` is active. `other` is the collider on the other side, on `otherObject`. Nothing
    // is delivered while either object, or an ancestor of it, is being destroyed.
    void deliverTrigger(TriggerEvent event, Object& to, Collider& other, const Object& otherObject);
    // Objects whose transform or parent changed, each listed once until taken (into `into`,
    // replacing its contents). Physics takes them to follow what scripts moved without looking
    // at what stood still; whatever is under a listed object moved with it.
    void noteMoved(Object& object) { moved_.push_back(&object); }
    void takeMoved(std::vector<Object*>& into);

  private:
    struct HookList;
    void runStarts();
    void runFixedSteps();
    void runHook(int list, void (Component::*hook)(), const char* what);
    void processDestroys();
    void destroyNow(Object& object);
    void destroyComponentNow(Component& c);
    void sweep();

    Time time_;
    RoutineScheduler routines_;
    uint64_t orderCounter_ = 0;
    std::vector<std::unique_ptr<Object>> owned_;
    std::vector<Object*> objectOrder_;  // creation order
    std::unordered_map<std::type_index, std::vector<Component*>> byType_;
    std::vector<std::unique_ptr<HookList>> lists_;
    std::vector<Component*> pendingStarts_;
    std::vector<Object*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::vector<std::function<void()>> endOfFrameCalls_;
    std::vector<Subsystem*> subsystems_;
    std::vector<Object*> moved_;
    std::unordered_map<std::type_index, void*> services_;
    bool sweepNeeded_ = false;
};

template <class T>
T* World::findByType() const {
    const std::type_index wanted(typeid(T));
    auto exact = byType_.find(wanted);
    if (exact != byType_.end()) {
        for (Component* c : exact->second)
            if (c->object().activeInHierarchy()) return static_cast<T*>(c);
    }
    if constexpr (std::is_final_v<T>) {
        return nullptr;
    } else {
        // T may be a base class. Each list holds components of one class, so one cast tells
        // whether a whole list matches; the earliest match in scene order wins.
        T* first = nullptr;
        for (auto& [type, list] : byType_) {
            if (type == wanted || list.empty() || !dynamic_cast<T*>(list.front())) continue;
            for (Component* c : list) {
                if (!c->object().activeInHierarchy()) continue;
                if (!first || c->order() < first->order()) first = dynamic_cast<T*>(c);
                break;
            }
        }
        return first;
    }
}

template <class T>
T* Component::findByType() const {
    return world().findByType<T>();
}

template <class T>
std::vector<T*> World::findAllByType(bool includeInactive) const {
    // Each list holds components of one class, so one cast tells whether a whole list matches.
    std::vector<std::pair<const Component*, T*>> matches;
    for (auto& [type, list] : byType_) {
        if (list.empty() || !dynamic_cast<T*>(list.front())) continue;
        for (Component* c : list)
            if (includeInactive || c->object().activeInHierarchy())
                matches.emplace_back(c, dynamic_cast<T*>(c));
    }
    // In scene order: objects as they were created, each one's components as they were added.
    std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) {
        uint64_t oa = a.first->object().order(), ob = b.first->object().order();
        return oa != ob ? oa < ob : a.first->order() < b.first->order();
    });
    std::vector<T*> found;
    found.reserve(matches.size());
    for (auto& m : matches)
        found.push_back(m.second);
    return found;
}

template <class S>
S* World::findService() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second);
}

template <class S>
S& World::service() const {
    if (S* s = findService<S>()) return *s;
    throw MissingReference(std::string("engine service not available: ") + typeid(S).name());
}

template <class F>
void World::guarded(Component& c, const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log::error("{} in {}: {}", what, c.label(), e.what());
    }
}

}  // namespace fd
