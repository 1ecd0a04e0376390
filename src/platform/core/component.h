#pragma once
// The base of every behaviour attached to a scene object. Override only the hooks you need:
// the engine keeps one list per hook and visits only components that override it.
// Hooks must be public overrides.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace fd {

class Object;
class World;
class Collider;
struct ComponentType;

namespace hook {
enum : uint32_t {
    Update = 1u << 0,
    FixedUpdate = 1u << 1,
    LateUpdate = 1u << 2,
    TriggerEnter = 1u << 3,
    TriggerStay = 1u << 4,
    TriggerExit = 1u << 5,
};
}

class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    // Hooks.
    virtual void onLoad() {}  // first activation of the object, even while disabled
    virtual void start() {}   // once, before the first per-frame work
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Trigger reactions reach a component whether it is enabled or not.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    // Timed sequences owned by this component; cancelled when its object is deactivated or
    // destroyed. Runs synchronously up to the first wait.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    // Calls one of this component's operations after `seconds` of scaled time; cancelled when
    // the component or its object is destroyed.
    template <class T>
    void invoke(void (T::*operation)(), float seconds) {
        T* self = static_cast<T*>(this);
        scheduleInvoke([self, operation] { (self->*operation)(); }, seconds);
    }
    void cancelInvokes();

    // Shortcuts used everywhere (defined in object.h and world.h).
    template <class T>
    T* getComponent() const;
    template <class T>
    T* findByType() const;

    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }
    uint32_t hooks() const { return hooks_; }
    uint64_t order() const { return order_; }
    bool loaded() const { return loaded_; }
    bool started() const { return started_; }
    // The registered type name, or the C++ type name for unregistered components.
    std::string typeName() const;
    // "Type on 'object path'" for log lines.
    std::string label() const;

  private:
    friend class Object;
    friend class World;
    friend class RoutineScheduler;
    void scheduleInvoke(std::function<void()> call, float seconds);

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool loaded_ = false;
    bool started_ = false;
    bool live_ = false;
    bool pendingStart_ = false;
    bool destroying_ = false;
    uint32_t hooks_ = 0;
    uint32_t listed_ = 0;  // hook lists this component is in
    uint64_t order_ = 0;
    std::vector<RoutineId> routines_;
    std::shared_ptr<Lifeline> lifeline_;
    std::shared_ptr<Lifeline> invokeLine_;  // held by scheduled calls; replaced to cancel them
};

// Which hooks T overrides, found at compile time from the types of its member pointers.
template <class T>
constexpr uint32_t hookMask() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>)
        mask |= hook::Update;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>)
        mask |= hook::FixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>)
        mask |= hook::LateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(Collider&)>)
        mask |= hook::TriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(Collider&)>)
        mask |= hook::TriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(Collider&)>)
        mask |= hook::TriggerExit;
    return mask;
}

}  // namespace fd

// The shortcuts above are defined with the world; whoever uses a component may use them.
#include "platform/core/world.h"
