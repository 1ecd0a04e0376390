#pragma once
// A body moved by physics: it carries the colliders on its object and on the children that
// have no rigid body of their own. Drag slows it by velocity × 1/(1 + drag × step) every
// physics step, so 0.05 lets it roll and 5 or 6 brakes it. A kinematic body is moved only by
// its transform. A script that sets the object's position or rotation moves the body there.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"

namespace fd {

class Physics;
struct BodyEntry;

class Rigidbody : public Component {
  public:
    static void describe(Describe<Rigidbody>& d);
    ~Rigidbody() override;
    void onEnable() override;
    void onDisable() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    // Physics never turns a body with frozen rotation; scripts still can.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Friction of the body's surfaces against others (0 slides freely).
    float friction() const { return friction_; }
    void setFriction(float friction);

    vec3 velocity() const;
    void setVelocity(vec3 velocity);
    // Degrees per second about each world axis.
    vec3 angularVelocity() const;
    void setAngularVelocity(vec3 degreesPerSecond);
    // A continuous force for the next physics step: velocity change = force × step ÷ mass.
    // Forces added before one step add up; none is left for the step after.
    void addForce(vec3 force);
    // At rest and left out of the simulation until a force, a velocity, a scripted move, a
    // contact or a change of the scenery around it wakes it. Triggers still see it.
    bool isSleeping() const;

  private:
    friend class Physics;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    float friction_ = 0.5f;
    vec3 velocity_{0.0f};         // kept while the body is not in the physics world
    vec3 angularVelocity_{0.0f};  // radians per second, likewise
    vec3 force_{0.0f};
    Physics* physics_ = nullptr;
    BodyEntry* entry_ = nullptr;
};

}  // namespace fd
