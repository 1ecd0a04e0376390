/*
 * Keeps a scene object's place in the hierarchy, its transform and its activation consistent.
 * World poses are computed through the parents on demand, so a parent's move needs no update of
 * its children. Activation flows down the tree and drives component loading, while the world is
 * told about moved objects and about components that become or cease to be live. Hooks run in the
 * middle of these walks and may change the object, so state is checked again after them.
 */
#include "platform/core/object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace fd {

Object::Object(World& world, std::string name, uint64_t order)
    : world_(&world),
      name_(std::move(name)),
      order_(order),
      lifeline_(std::make_shared<Lifeline>()) {
    lifeline_->object = this;
}

Object::~Object() {
    // References share the lifeline and can outlive the object; clearing it makes them read as
    // empty.
    lifeline_->object = nullptr;
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Outside the scene, or below an inactive parent, only the flag is stored; a later activation
    // from above reads it.
    if (!inScene_) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy_;
    if (parentActive) propagateActivation(active);
}

// Walks the subtree whose activation changes; children that are inactive themselves keep
// their state and stop the walk.
void Object::propagateActivation(bool active) {
    if (activeInHierarchy_ == active) return;
    activeInHierarchy_ = active;
    if (active) {
        // Indexed because a hook may add a component and reallocate the vector, which would
        // invalidate iterators.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.destroying_) continue;
            if (!c.loaded_) {
                // Set before the hook so that a nested activation change cannot run onLoad twice.
                c.loaded_ = true;
                world_->guarded(c, "onLoad", [&] { c.onLoad(); });
            }
            if (!activeInHierarchy_) return;  // a hook deactivated us again
            if (c.enabled_) world_->componentBecameLive(c);
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            c.stopAllRoutines();
            if (c.live_) world_->componentLeftLive(c);
        }
    }
    // Hooks may reparent children during the walk, so it uses a copy and skips those that are no
    // longer under this object.
    std::vector<Object*> kids = children_;
    for (Object* child : kids)
        if (child->activeSelf_ && child->parent_ == this) child->propagateActivation(active);
}

void Object::setParent(Object* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    // A cycle would make the recursion in path, rotation and worldMatrix endless.
    if (parent && parent->isDescendantOf(*this)) {
        log::error("cannot put '{}' under its own descendant '{}'", path(), parent->path());
        return;
    }
    // The world pose has to be read while the old parent is still linked. Scale is not preserved:
    // the local scale stays as it is under the new parent.
    vec3 pos = position();
    quat rot = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        setPosition(pos);
        setRotation(rot);
    }
    transformChanged();
    if (inScene_) {
        bool shouldBeActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
        propagateActivation(shouldBeActive);
    }
}

Object* Object::child(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        log::error("'{}' has no child {} (it has {})", path(), index, children_.size());
        return nullptr;
    }
    return children_[index];
}

Object* Object::findChild(std::string_view name) const {
    for (Object* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

bool Object::isDescendantOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void Object::setLocalPosition(vec3 p) {
    localPosition_ = p;
    transformChanged();
}

void Object::setLocalRotation(quat r) {
    localRotation_ = glm::normalize(r);
    transformChanged();
}

void Object::setLocalScale(vec3 s) {
    localScale_ = s;
    transformChanged();
}

void Object::transformChanged() {
    ++transformVersion_;
    // The version rises on every change, but the world gets one notice until movedListed_ is
    // cleared.
    if (movedListed_) return;
    movedListed_ = true;
    world_->noteMoved(*this);
}

glm::mat4 Object::worldMatrix() const {
    // Scale applies first, then rotation, then translation. A child at local x 1 under an
    // unrotated parent at x 10 with scale 2 ends up at x 12.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->worldMatrix() * local : local;
}

vec3 Object::position() const {
    return parent_ ? vec3(parent_->worldMatrix() * vec4(localPosition_, 1.0f)) : localPosition_;
}

quat Object::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Object::setPosition(vec3 p) {
    if (!parent_) return setLocalPosition(p);
    // Needs nonzero scale on every ancestor, or the parent matrix has no inverse.
    setLocalPosition(vec3(glm::inverse(parent_->worldMatrix()) * vec4(p, 1.0f)));
}

void Object::setRotation(quat r) {
    if (!parent_) return setLocalRotation(r);
    // Under a parent turned 90 degrees about y, a wanted 120 about y becomes a local 30.
    setLocalRotation(glm::inverse(parent_->rotation()) * r);
}

vec3 Object::forward() const {
    return rotation() * vec3(0, 0, 1);
}
vec3 Object::right() const {
    return rotation() * vec3(1, 0, 0);
}
vec3 Object::up() const {
    return rotation() * vec3(0, 1, 0);
}

void Object::lookAt(vec3 target, vec3 upDir) {
    // A target at the object's own position yields the identity world rotation.
    setRotation(lookRotation(target - position(), upDir));
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component& Object::attach(std::unique_ptr<Component> component, uint32_t hooks) {
    Component& c = *component;
    c.object_ = this;
    c.hooks_ = hooks;
    c.order_ = world_->nextOrder();
    c.lifeline_ = std::make_shared<Lifeline>();
    c.lifeline_->component = &c;
    // Stored and registered before onLoad, so the hook can already find the component through its
    // object. On an inactive object, onLoad waits for propagateActivation.
    components_.push_back(std::move(component));
    world_->registerComponent(c);
    if (activeInHierarchy_) {
        c.loaded_ = true;
        world_->guarded(c, "onLoad", [&] { c.onLoad(); });
        // onLoad may have deactivated the object or disabled the component, so both are checked
        // afterwards.
        if (c.enabled_ && activeInHierarchy_) world_->componentBecameLive(c);
    }
    return c;
}

}  // namespace fd
