/*
 * Keeps a collider registered with the world's physics while it is enabled and reports shape
 * changes there; while `physics_` is null, setters only store their values.
 */
#include "platform/physics/collider.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace fd {

Collider::~Collider() {
    // Physics keeps a raw pointer to this collider, which must not outlive it.
    if (physics_) physics_->remove(*this);
}

void Collider::onEnable() {
    if (auto* physics = world().findService<Physics>()) physics->add(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->remove(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setSightOnly(bool sightOnly) {
    if (sightOnly == sightOnly_) return;
    sightOnly_ = sightOnly;
    shapeChanged();
}

void Collider::setCenter(vec3 center) {
    center_ = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (physics_) physics_->shapeChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The body is assigned when physics next settles, so a collider just enabled reports nullptr
    // until then.
    return physics_ ? physics_->attachedBody(*this) : nullptr;
}

Object& Collider::bodyObject() const {
    Rigidbody* body = attachedRigidbody();
    return body ? body->object() : object();
}

}  // namespace fd
