/*
 * Holds a body's settings and passes changes on to the physics service while the body is attached
 * to one. Enabling hands the body to the service; disabling or destroying takes it out. While
 * physics_ is null, setters only store their values and the velocity getters return the stored
 * ones; once attached, velocities are read from the service.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace fd {

namespace {
constexpr float kMinMass = 1e-4f;
}

void Rigidbody::describe(Describe<Rigidbody>& d) {
    d.field("mass", &Rigidbody::mass_);
    d.field("drag", &Rigidbody::drag_);
    d.field("angularDrag", &Rigidbody::angularDrag_);
    d.field("useGravity", &Rigidbody::useGravity_);
    d.field("isKinematic", &Rigidbody::isKinematic_);
    d.field("freezeRotation", &Rigidbody::freezeRotation_);
    d.field("friction", &Rigidbody::friction_);
}

Rigidbody::~Rigidbody() {
    if (physics_) physics_->remove(*this);
}

void Rigidbody::onEnable() {
    // The described mass field is bound straight to the member, so a value can arrive without
    // passing setMass. A mass of 0 becomes 0.0001 before physics sees it.
    if (mass_ < kMinMass) {
        log::error("{}: mass {} is not positive, using {}", label(), mass_, kMinMass);
        mass_ = kMinMass;
    }
    if (auto* physics = world().findService<Physics>()) physics->add(*this);
}

void Rigidbody::onDisable() {
    if (physics_) physics_->remove(*this);
}

void Rigidbody::setMass(float mass) {
    // Unlike onEnable, a bad value is refused and the old mass stays.
    if (mass < kMinMass) {
        log::error("{}: mass {} is not positive, kept {}", label(), mass, mass_);
        return;
    }
    mass_ = mass;
    if (physics_) physics_->bodySettingsChanged(*this);
}

void Rigidbody::setDrag(float drag) {
    drag_ = std::max(0.0f, drag);
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
}

void Rigidbody::setKinematic(bool kinematic) {
    // Without this return, repeating the current mode would stop a moving body.
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // Either way the body starts from rest: a kinematic body stops where it is, and one
    // handed back to physics drops from there.
    setVelocity(vec3(0.0f));
    setAngularVelocity(vec3(0.0f));
    if (physics_) physics_->bodySettingsChanged(*this);
}

void Rigidbody::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (physics_) physics_->bodySettingsChanged(*this);
}

void Rigidbody::setFriction(float friction) {
    friction_ = std::max(0.0f, friction);
    if (physics_) physics_->bodySettingsChanged(*this);
}

vec3 Rigidbody::velocity() const {
    return physics_ ? physics_->velocity(*this) : velocity_;
}

void Rigidbody::setVelocity(vec3 velocity) {
    velocity_ = velocity;
    if (physics_) physics_->setVelocity(*this, velocity);
}

bool Rigidbody::isSleeping() const {
    return physics_ && physics_->sleeping(*this);
}

vec3 Rigidbody::angularVelocity() const {
    // Callers use degrees per second, while the member and the service use radians: 180 is stored
    // as about 3.14.
    return (physics_ ? physics_->angularVelocity(*this) : angularVelocity_) * kRadToDeg;
}

void Rigidbody::setAngularVelocity(vec3 degreesPerSecond) {
    angularVelocity_ = degreesPerSecond * kDegToRad;
    if (physics_) physics_->setAngularVelocity(*this, angularVelocity_);
}

void Rigidbody::addForce(vec3 force) {
    // Forces add up across calls, but one given while detached is dropped, not saved for later.
    if (physics_) force_ += force;
}

}  // namespace fd
