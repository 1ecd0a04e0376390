#pragma once
// A scene object: name, tag, active flag, a place in the hierarchy, a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace fd {

class Component;
class World;

class Object {
  public:
    Object(World& world, std::string name, uint64_t order);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    // Creation order; the engine visits objects and components in this order.
    uint64_t order() const { return order_; }

    // Activation. An object is active in hierarchy when it and all its ancestors are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Hierarchy.
    Object* parent() const { return parent_; }
    void setParent(Object* parent, bool keepWorldPose = true);
    const std::vector<Object*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    // nullptr (and a logged error) when the index is outside the children.
    Object* child(int index) const;
    Object* findChild(std::string_view name) const;  // direct children only
    bool isDescendantOf(const Object& ancestor) const;

    // Transform: local values, and world values derived through the parents.
    vec3 localPosition() const { return localPosition_; }
    quat localRotation() const { return localRotation_; }
    vec3 localScale() const { return localScale_; }
    void setLocalPosition(vec3 p);
    void setLocalRotation(quat r);
    void setLocalScale(vec3 s);
    vec3 position() const;
    quat rotation() const;
    void setPosition(vec3 p);
    void setRotation(quat r);
    vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(vec3 degrees) { setRotation(fromEuler(degrees)); }
    vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalEulerAngles(vec3 degrees) { setLocalRotation(fromEuler(degrees)); }
    vec3 forward() const;
    vec3 right() const;
    vec3 up() const;
    glm::mat4 worldMatrix() const;
    void lookAt(vec3 target, vec3 up = vec3(0, 1, 0));
    void translate(vec3 worldOffset) { setPosition(position() + worldOffset); }
    // Counts every change of this object's local transform (physics and rendering compare it).
    uint64_t transformVersion() const { return transformVersion_; }

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    template <class T, class... Args>
    T& addComponent(Args&&... args);

    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }
    bool destroying() const { return destroying_; }
    // "name" or "parent/name" for log lines.
    std::string path() const;

  private:
    friend class World;
    friend class Component;
    Component& attach(std::unique_ptr<Component> component, uint32_t hooks);
    void propagateActivation(bool active);
    void transformChanged();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    uint64_t order_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the world when the object enters the scene
    bool destroying_ = false;
    bool dead_ = false;  // destroyed; removed from the world at the next sweep
    bool survivesLoads_ = false;
    bool inScene_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    vec3 localPosition_{0.0f};
    quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 localScale_{1.0f};
    uint64_t transformVersion_ = 0;
    bool movedListed_ = false;  // in the world's list of moved objects
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace fd

#include "platform/core/component.h"

namespace fd {

template <class T>
T* Object::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> found;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Object* c : children_)
        if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (T* t : getComponents<T>())
        found.push_back(t);
    for (Object* c : children_)
        for (T* t : c->getComponentsInChildren<T>(includeInactive))
            found.push_back(t);
    return found;
}

template <class T>
T* Object::getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

template <class T, class... Args>
T& Object::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T&>(attach(std::move(component), hookMask<T>()));
}

}  // namespace fd
