#pragma once
// The physics world on Bullet, as an engine service and a frame subsystem. Its fixed step runs
// after the components' fixedUpdate: it takes up transforms that scripts changed, adds each
// body's forces, gravity and drag, steps the simulation, writes the bodies' poses back to their
// objects, and then delivers trigger enter, stay and exit reactions. It registers itself with
// the world it is given and leaves it on destruction.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/subsystem.h"

namespace fd {

class World;
class Object;
class Collider;
class Rigidbody;
class CharacterMover;

struct LineHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider moves with, if any
    vec3 point{0.0f};
    vec3 normal{0.0f};
    float distance = 0.0f;
    // The collider's object and its tag.
    Object& object() const;
    const std::string& tag() const;
};

// What a line test meets: the solid colliders, or those and the sight-only ones.
enum class LineOf { Solids, Sight };

// What a swept capsule met first (used by the character mover).
struct SweepHit {
    float fraction = 1.0f;  // of the way from start to end
    vec3 point{0.0f};
    vec3 normal{0.0f};
};

// A push out of an overlap: move by normal × depth to be clear.
struct Penetration {
    vec3 normal{0.0f};
    float depth = 0.0f;
};

// A triangle soup of the walkable static scenery, for the navigation mesh.
struct StaticGeometry {
    std::vector<vec3> vertices;
    std::vector<int> triangles;  // three indices per triangle
    std::vector<Ref<Collider>> sources;
};

class Physics : public Subsystem {
  public:
    explicit Physics(World& world);
    ~Physics() override;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    vec3 gravity() const { return gravity_; }
    void setGravity(vec3 gravity) { gravity_ = gravity; }

    // The first solid (non-trigger) collider on the segment from `from` to `to`; a line of
    // sight also meets the sight-only colliders. Colliders on `ignore`, its children and its
    // body are passed through.
    std::optional<LineHit> lineTest(vec3 from, vec3 to, const Object* ignore = nullptr,
                                    LineOf kind = LineOf::Solids);

    void fixedStep(float step) override;

    // Used by the components.
    void add(Collider& collider);
    void remove(Collider& collider);
    void shapeChanged(Collider& collider);
    Rigidbody* attachedBody(const Collider& collider) const;
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void bodySettingsChanged(Rigidbody& body);
    vec3 velocity(const Rigidbody& body) const;
    void setVelocity(Rigidbody& body, vec3 velocity);
    vec3 angularVelocity(const Rigidbody& body) const;
    void setAngularVelocity(Rigidbody& body, vec3 radiansPerSecond);
    bool sleeping(const Rigidbody& body) const;

    // Used by the character mover. Positions are the capsule's centre. prepareMove() takes up
    // the scene's latest transforms before the sweeps of a move, and looks once for what lies
    // within `reach` of the capsule at `at`; moverMoved() ends the move.
    void prepareMove(const CharacterMover& mover, vec3 at, float reach);
    std::optional<SweepHit> sweep(const CharacterMover& mover, vec3 from, vec3 to);
    std::vector<Penetration> penetrations(const CharacterMover& mover, vec3 at);
    void moverMoved(CharacterMover& mover);

    // Used by the navigation mesh build.
    StaticGeometry staticGeometry();

  private:
    struct Impl;
    void deliverTriggers();
    World& world_;
    vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<Impl> impl_;
};

}  // namespace fd
