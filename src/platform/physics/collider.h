#pragma once
// The base of every collision volume: box, sphere, capsule, static mesh and the character
// mover's capsule. A collider on an object under a rigid body moves with that body; any other
// collider is static scenery. A trigger stops nothing and reports its overlaps with moving
// bodies to the objects on both sides (each collider's own and its body's): enter on the first
// physics step of an overlap, stay on every later one, exit on the first step without it.
// Switching a collider off ends its overlaps without exit reactions (as deactivating does);
// switched on again, a body still inside enters again. A sight-only collider stops nothing
// and triggers nothing and is no ground for the navigation mesh: only line tests of sight meet
// it (a door leaf a camera must not look through, in a doorway walkers pass).
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/scene/describe.h"
#include "platform/scene/mesh_data.h"

namespace fd {

class Physics;
class Rigidbody;
struct ColliderEntry;

// The shape of a collider in its object's local frame, before the object's scale.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    vec3 center{0.0f};
    vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;     // sphere, capsule
    float height = 2.0f;     // capsule, end to end
    int axis = 1;            // capsule: 0 x, 1 y, 2 z
    std::shared_ptr<MeshData> mesh;
};

class Collider : public Component {
  public:
    ~Collider() override;
    void onEnable() override;
    void onDisable() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    bool isSightOnly() const { return sightOnly_; }
    void setSightOnly(bool sightOnly);
    vec3 center() const { return center_; }
    void setCenter(vec3 center);

    // The rigid body this collider moves with, or nullptr for static scenery.
    Rigidbody* attachedRigidbody() const;
    // The object whose transform the collider's body follows: the rigid body's object, or
    // the collider's own.
    Object& bodyObject() const;

    virtual ColliderGeometry geometry() const = 0;

  protected:
    // The fields every collider shares, for the concrete classes' describe().
    template <class T>
    static void describeCommon(Describe<T>& d) {
        d.field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger_));
        d.field("center", static_cast<vec3 T::*>(&Collider::center_));
        d.field("sightOnly", static_cast<bool T::*>(&Collider::sightOnly_));
    }
    // Rebuilds the physics shape after a size change.
    void shapeChanged();
    // The physics world this collider is in; nullptr while switched off.
    Physics* physicsWorld() const { return physics_; }
    bool isTrigger_ = false;
    bool sightOnly_ = false;
    vec3 center_{0.0f};

  private:
    friend class Physics;
    Physics* physics_ = nullptr;
    ColliderEntry* entry_ = nullptr;
};

}  // namespace fd
