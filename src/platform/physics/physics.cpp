#include "platform/physics/physics.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/pose_stamp.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rounded_box.h"

namespace fd {

using bullet::toBt;
using bullet::toGlm;

namespace {

// Collision groups. Solids pair up in the simulation; triggers never do: their overlaps are
// found by queries after each step.
enum Group : int {
    kStatic = 1 << 6,
    kBody = 1 << 7,
    kMover = 1 << 8,
    kTrigger = 1 << 9,       // a trigger that is static scenery
    kBodyTrigger = 1 << 10,  // a trigger that moves with a rigid body
    kSight = 1 << 11,        // met by line tests of sight only; pairs with nothing
};
constexpr int kSolids = kStatic | kBody | kMover;
constexpr int kMoving = kBody | kMover | kBodyTrigger;

// What a Bullet object's user pointer holds.
enum Owner : int { kOwnerCollider = 1, kOwnerBody = 2 };

}  // namespace

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    bool mover = false;
    bool mesh = false;
    bullet::Shape shape;
    vec3 scale{1.0f};
    bool built = false;
    std::unique_ptr<btCollisionObject> object;  // its own object, when not part of a compound
    BodyEntry* body = nullptr;                  // the rigid body it moves with
    bool inCompound = false;
    bool queued = false;  // for following a move
    bool inWorld = false;
    int group = 0;
    uint64_t stamp = 0;
    std::unique_ptr<btCollisionObject> probe;  // movers: for overlap queries at a position
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    btEmptyShape empty;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> parts;  // compound children, in order
    std::vector<uint64_t> partStamps;   // their poses relative to the body's object
    bool rebuild = true;
    bool settings = true;
    bool inWorld = false;
    bool queued = false;  // for following a move
    uint64_t stamp = 0;
};

struct Overlap {
    Collider* a;  // the trigger (the earlier one when both are)
    Collider* b;
    bool operator<(const Overlap& o) const {
        if (a->order() != o.a->order()) return a->order() < o.a->order();
        return b->order() < o.b->order();
    }
    bool operator==(const Overlap& o) const { return a == o.a && b == o.b; }
};

// A straight path seen from a box standing at `place`: where it starts, and its motion.
struct BoxPath {
    vec3 start, motion;
    BoxPath(const btTransform& place, const btVector3& from, const btVector3& to)
        : start(toGlm(place.invXform(from))),
          motion(toGlm(place.getBasis().transpose() * (to - from))) {}
};

// An upright capsule and a box turned about the vertical only, the common case of a character
// among scenery, seen from the box: the capsule touches the box wherever its centre is within
// its radius (and the box's margin, with which Bullet rounds the box's edges) of the box grown
// by the capsule's half height. Sweeps and overlap tests of such a pair need no general convex
// algorithm.
struct UprightPair {
    const btTransform& box;  // where the box stands
    vec3 core;               // the grown box's half extents
    float radius;            // how far from it the capsule's centre touches
    float margin;            // the box's, part of the radius
    float halfHeight;        // the capsule's, part of the core

    static std::optional<UprightPair> of(const btCollisionShape& capsule,
                                         const btCollisionObject& box) {
        if (capsule.getShapeType() != CAPSULE_SHAPE_PROXYTYPE ||
            box.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE)
            return std::nullopt;
        const auto& c = static_cast<const btCapsuleShape&>(capsule);
        const auto& b = static_cast<const btBoxShape&>(*box.getCollisionShape());
        constexpr float kUpright = 1e-5f;
        if (c.getUpAxis() != 1 ||
            std::abs(box.getWorldTransform().getBasis()[1][1] - 1.0f) > kUpright)
            return std::nullopt;
        const float halfHeight = c.getHalfHeight();
        return UprightPair{box.getWorldTransform(),
                           toGlm(b.getHalfExtentsWithoutMargin()) + vec3(0, halfHeight, 0),
                           c.getRadius() + b.getMargin(), b.getMargin(), halfHeight};
    }

    bool touching(const btVector3& centre) const {
        const vec3 p = toGlm(box.invXform(centre));
        return glm::distance(p, glm::clamp(p, -core, core)) <= radius;
    }

    std::optional<RoundedBoxHit> sweep(const btVector3& from, const btVector3& to) const {
        const BoxPath path(box, from, to);
        return sweepRoundedBox(path.start, path.motion, core, radius);
    }

    // Where on the box itself a sweep's hit is, in the world.
    btVector3 pointOnBox(const RoundedBoxHit& hit) const {
        vec3 at = hit.point;
        at.y = std::clamp(at.y, -(core.y - halfHeight), core.y - halfHeight);
        return box(toBt(at + hit.normal * margin));
    }
};

// A ball touches a box at one place. Bullet's sphere-box test keeps the places of the last few
// steps while a rolling ball leaves them behind (the ball's side of each rises only slowly off
// the ground), and each costs the solver as much as the real one: only the nearest is kept,
// with its impulse for the next step's start.
struct SphereBoxAlgorithm : btSphereBoxCollisionAlgorithm {
    using btSphereBoxCollisionAlgorithm::btSphereBoxCollisionAlgorithm;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* out) override {
        btSphereBoxCollisionAlgorithm::processCollision(a, b, info, out);
        keepNearest(out->getPersistentManifold());
    }

    static void keepNearest(btPersistentManifold* m) {
        if (!m || m->getNumContacts() < 2) return;
        int nearest = 0;
        for (int i = 1; i < m->getNumContacts(); ++i)
            if (m->getContactPoint(i).getDistance() < m->getContactPoint(nearest).getDistance())
                nearest = i;
        const btManifoldPoint kept = m->getContactPoint(nearest);
        m->clearManifold();
        m->addManifoldPoint(kept);
    }

    // Like Bullet's, each pair with a manifold of its own.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override {
            void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxAlgorithm));
            return new (memory) SphereBoxAlgorithm(nullptr, ci, a, b, m_swapped);
        }
    };
};

struct Physics::Impl {
    World& world;
    btDefaultCollisionConfiguration config;
    // Balls on boxes (the ground, walls, tables) are met by the sphere-box test, not the
    // general convex one the default configuration leaves them to.
    SphereBoxAlgorithm::CreateFunc sphereBox, boxSphere;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // in component order
    std::vector<std::unique_ptr<BodyEntry>> bodies;         // in component order
    std::vector<Overlap> overlaps;                          // sorted
    bool structureDirty = false;
    // The solids within reach of a mover, gathered once for the sweeps and overlap tests of
    // one of its moves instead of a search of the whole broadphase for each.
    struct Surroundings {
        const btCollisionObject* mover = nullptr;  // none between moves
        btVector3 lo, hi;
        std::vector<btCollisionObject*> solids;
    } around;
    // The physics parts on each object, so that following a move needs no look at the rest
    // of its components.
    struct Parts {
        std::vector<BodyEntry*> bodies;
        std::vector<ColliderEntry*> colliders;
    };
    std::unordered_map<const Object*, Parts> partsOf;
    std::vector<Object*> moved;  // buffers for following the scene's moves
    std::vector<BodyEntry*> movedBodies;
    std::vector<ColliderEntry*> movedColliders;

    explicit Impl(World& w) : world(w) {
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                               &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                               &boxSphere);
        dynamics.setGravity(btVector3(0, 0, 0));  // bodies get ours, with their drag
        dynamics.setForceUpdateAllAabbs(false);
        // Contacts that have settled (a ball rolling, a box at rest) stop the solver's
        // iterations early; a pile still gets all of them.
        dynamics.getSolverInfo().m_leastSquaresResidualThreshold = 1e-9f;
    }
    ~Impl() {
        for (auto& c : colliders)
            unplace(*c);
        for (auto& b : bodies)
            if (b->inWorld) dynamics.removeRigidBody(b->body.get());
    }

    // --- structure ------------------------------------------------------------------------

    BodyEntry* homeOf(const Collider& c) const {
        for (const Object* o = &c.object(); o; o = o->parent())
            if (auto* rb = o->getComponent<Rigidbody>(); rb && rb->entry_) return rb->entry_;
        return nullptr;
    }

    static bool isMover(const ColliderEntry& e) { return e.mover; }
    static bool isMesh(const ColliderEntry& e) { return e.mesh; }
    static bool isSightOnly(const ColliderEntry& e) {
        return e.collider->isSightOnly() && !isMover(e);
    }
    // Solid parts of a body go into its compound; triggers, movers and sight-only colliders
    // keep their own object.
    static bool wantsCompound(const ColliderEntry& e) {
        return e.body && !e.collider->isTrigger() && !isMover(e) && !isMesh(e) && !isSightOnly(e);
    }

    // Takes the collider out of the world, or out of its body's compound (which must not keep
    // a shape that may go away).
    void unplace(ColliderEntry& e) {
        if (e.inWorld) {
            if (e.group & (kStatic | kMover)) wakeAround(*e.object);
            dynamics.removeCollisionObject(e.object.get());
        }
        e.inWorld = false;
        if (e.inCompound && e.body) {
            btRigidBody* body = e.body->body.get();
            if (body && body->getCollisionShape() == e.shape.shape.get()) {
                // The body used this shape itself: it must let go of it now.
                if (e.body->inWorld) dynamics.removeRigidBody(body);
                e.body->inWorld = false;
                body->setCollisionShape(&e.body->empty);
            }
            e.body->compound->removeChildShape(e.shape.shape.get());
            std::erase(e.body->parts, &e);
            e.body->rebuild = true;
            structureDirty = true;
        }
        e.inCompound = false;
    }

    void settle() {
        if (!structureDirty) return;
        structureDirty = false;
        for (auto& c : colliders) {
            ColliderEntry& e = *c;
            BodyEntry* home = isMover(e) ? nullptr : homeOf(*e.collider);
            if (home != e.body || !e.built) {
                unplace(e);
                e.body = home;
                if (home) home->rebuild = true;
                e.built = false;
            }
        }
        for (auto& c : colliders)
            if (!c->built) build(*c);
        for (auto& b : bodies)
            if (b->rebuild) rebuildCompound(*b);
    }

    void build(ColliderEntry& e) {
        e.built = true;
        Object& o = e.collider->object();
        if (isMesh(e) && e.body) {
            log::warn(
                "MeshCollider on '{}' is under a rigid body: mesh colliders are static "
                "scenery, so it is left out",
                o.path());
            return;
        }
        e.scale = bullet::lossyScale(o.worldMatrix());
        e.shape = bullet::makeShape(e.collider->geometry(), e.scale);
        if (!e.shape.shape) {
            log::error("{} has no triangles to collide with", e.collider->label());
            return;
        }
        e.shape.shape->setUserPointer(&e);
        if (wantsCompound(e)) return;  // placed by its body's compound
        placeOwnObject(e);
    }

    void placeOwnObject(ColliderEntry& e) {
        const bool trigger = e.collider->isTrigger() && !isMover(e) && !isSightOnly(e);
        e.group = isMover(e)       ? kMover
                  : isSightOnly(e) ? kSight
                  : trigger        ? (e.body ? kBodyTrigger : kTrigger)
                                   : kStatic;
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.shape.shape.get());
        e.object->setUserPointer(&e);
        e.object->setUserIndex(kOwnerCollider);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (trigger || e.group == kSight) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (e.group == kMover) flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        e.object->setCollisionFlags(flags);
        e.object->setActivationState(ISLAND_SLEEPING);
        e.object->setWorldTransform(poseOf(e));
        e.stamp = poseStamp(e.collider->object());
        int mask = e.group == kStatic || e.group == kMover ? kBody : 0;
        dynamics.addCollisionObject(e.object.get(), e.group, mask);
        e.inWorld = true;
        if (e.group & (kStatic | kMover)) wakeAround(*e.object);
        if (e.group == kMover) {
            e.probe = std::make_unique<btCollisionObject>();
            e.probe->setCollisionShape(e.shape.shape.get());
        }
    }

    // Where the collider's own shape sits in the world.
    btTransform poseOf(const ColliderEntry& e) const {
        const Object& o = e.collider->object();
        if (isMesh(e)) return bullet::pose(o.position(), o.rotation());
        vec3 offset = o.rotation() * (e.collider->center() * e.scale);
        // A walking capsule stays upright whatever its object does.
        quat rotation = isMover(e) ? quat(1, 0, 0, 0) : o.rotation();
        return bullet::pose(o.position() + offset, rotation);
    }

    void rebuildCompound(BodyEntry& b) {
        b.rebuild = false;
        if (b.inWorld) dynamics.removeRigidBody(b.body.get());
        b.inWorld = false;
        Object& owner = b.rigidbody->object();
        const btTransform bodyPose = bullet::pose(owner.position(), owner.rotation());
        const btTransform toBody = bodyPose.inverse();
        b.compound = std::make_unique<btCompoundShape>(false, 0);
        b.parts.clear();
        b.partStamps.clear();
        for (auto& c : colliders) {
            ColliderEntry& e = *c;
            if (e.body != &b || !wantsCompound(e) || !e.shape.shape) continue;
            b.compound->addChildShape(toBody * poseOf(e), e.shape.shape.get());
            e.inCompound = true;
            b.parts.push_back(&e);
            b.partStamps.push_back(poseStamp(e.collider->object(), &owner));
        }
        btCollisionShape* shape = &b.empty;
        if (b.parts.size() == 1 && isBodyOwnShape(*b.parts[0], owner))
            shape = b.parts[0]->shape.shape.get();
        else if (!b.parts.empty())
            shape = b.compound.get();
        if (!b.body) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
            b.body = std::make_unique<btRigidBody>(info);
            b.body->setUserPointer(&b);
            b.body->setUserIndex(kOwnerBody);
            b.body->setLinearVelocity(toBt(b.rigidbody->velocity_));
            b.body->setAngularVelocity(toBt(b.rigidbody->angularVelocity_));
        }
        b.body->setCollisionShape(shape);
        b.body->setWorldTransform(bodyPose);
        b.body->setInterpolationWorldTransform(bodyPose);
        b.stamp = poseStamp(owner);
        b.settings = true;
        applySettings(b);
    }

    // One collider centred on the body's own object needs no compound around it, and a bare
    // shape meets others by cheaper paths (a sphere against a box is not a general convex pair).
    static bool isBodyOwnShape(const ColliderEntry& e, const Object& owner) {
        return &e.collider->object() == &owner && e.collider->center() == vec3(0.0f);
    }

    void applySettings(BodyEntry& b) {
        b.settings = false;
        if (b.inWorld) dynamics.removeRigidBody(b.body.get());
        const Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        btVector3 inertia(0, 0, 0);
        float mass = 0.0f;
        if (rb.isKinematic()) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        } else {
            mass = rb.mass();
            // The compound's estimate even for a bare shape, so that bodies turn as they did.
            if (b.parts.empty())
                inertia = btVector3(1, 1, 1) * (0.1f * mass);
            else
                b.compound->calculateLocalInertia(mass, inertia);
        }
        body.setCollisionFlags(flags);
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        int bodyFlags = body.getFlags() | BT_DISABLE_WORLD_GRAVITY;
        // A body that turns alike about every axis (a ball) feels no gyroscopic torque.
        if (inertia.x() == inertia.y() && inertia.y() == inertia.z())
            bodyFlags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        else
            bodyFlags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        body.setFlags(bodyFlags);
        body.setGravity(btVector3(0, 0, 0));
        body.setDamping(0, 0);
        body.setFriction(rb.friction());
        body.setAngularFactor(rb.freezeRotation() ? 0.0f : 1.0f);
        // Resting bodies sleep; whatever changes their situation wakes them (see wake()).
        body.forceActivationState(rb.isKinematic() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body.setDeactivationTime(0);
        // Small fast bodies (balls) are swept so they do not pass through walls.
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        float smallest = std::max(0.0f, half[half.minAxis()]);
        body.setCcdMotionThreshold(smallest);
        body.setCcdSweptSphereRadius(smallest * 0.5f);
        dynamics.addRigidBody(&body, kBody, kSolids);
        b.inWorld = true;
    }

    // --- following the scene ----------------------------------------------------------------

    // Takes up transforms that changed outside physics (teleported bodies, moved scenery):
    // only what the world lists as moved and what is under it, so scenery that stands still
    // costs nothing.
    void followScene() {
        world.takeMoved(moved);
        for (Object* o : moved)
            queueMoved(*o);
        for (BodyEntry* b : movedBodies) {
            b->queued = false;
            followBody(*b);
        }
        for (ColliderEntry* c : movedColliders) {
            c->queued = false;
            follow(*c);
        }
        movedBodies.clear();
        movedColliders.clear();
    }

    void queueMoved(Object& o) {
        if (auto parts = partsOf.find(&o); parts != partsOf.end()) {
            for (BodyEntry* b : parts->second.bodies)
                queueBody(*b);
            for (ColliderEntry* e : parts->second.colliders) {
                if (e->inCompound && e->body) {
                    queueBody(*e->body);
                } else if (!e->queued) {
                    e->queued = true;
                    movedColliders.push_back(e);
                }
            }
        }
        for (Object* child : o.children())
            queueMoved(*child);
    }

    template <class Entry>
    void forget(const Object& o, std::vector<Entry*> Parts::*list, Entry* entry) {
        auto parts = partsOf.find(&o);
        if (parts == partsOf.end()) return;
        std::erase(parts->second.*list, entry);
        if (parts->second.bodies.empty() && parts->second.colliders.empty()) partsOf.erase(parts);
    }

    void queueBody(BodyEntry& b) {
        if (b.queued) return;
        b.queued = true;
        movedBodies.push_back(&b);
    }

    void followBody(BodyEntry& b) {
        if (!b.inWorld) return;
        Object& owner = b.rigidbody->object();
        for (size_t i = 0; i < b.parts.size() && !b.rebuild; ++i)
            if (poseStamp(b.parts[i]->collider->object(), &owner) != b.partStamps[i])
                b.rebuild = true;
        if (b.rebuild) return rebuildCompound(b);
        uint64_t stamp = poseStamp(owner);
        if (stamp == b.stamp) return;
        b.stamp = stamp;
        btTransform t = bullet::pose(owner.position(), owner.rotation());
        b.body->setWorldTransform(t);
        if (!b.rigidbody->isKinematic()) {
            b.body->setInterpolationWorldTransform(t);
            wake(b);
        }
        dynamics.updateSingleAabb(b.body.get());
    }

    // --- sleeping ---------------------------------------------------------------------------

    static void wake(BodyEntry& b) {
        if (b.body && !b.rigidbody->isKinematic()) b.body->activate(true);
    }

    static void boundsOf(const btCollisionObject& o, btVector3& lo, btVector3& hi) {
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    }

    // Wakes the bodies near a solid that appears, goes or moves: one asleep on it or beside it
    // must feel the change.
    void wakeAround(const btCollisionObject& solid) {
        btVector3 lo, hi;
        boundsOf(solid, lo, hi);
        wakeWithin(lo, hi);
    }

    void wakeWithin(btVector3 lo, btVector3 hi) {
        struct Waker : btBroadphaseAabbCallback {
            bool process(const btBroadphaseProxy* proxy) override {
                auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
                if (o->getUserIndex() == kOwnerBody && !o->isStaticOrKinematicObject())
                    o->activate(true);
                return true;
            }
        };
        const btVector3 margin(0.1f, 0.1f, 0.1f);
        Waker waker;
        dynamics.getBroadphase()->aabbTest(lo - margin, hi + margin, waker);
    }

    void follow(ColliderEntry& e) {
        if (!e.inWorld) return;
        const Object& o = e.collider->object();
        uint64_t stamp = poseStamp(o);
        if (stamp == e.stamp) return;
        e.stamp = stamp;
        if (bullet::lossyScale(o.worldMatrix()) != e.scale) {
            unplace(e);
            build(e);
            return;
        }
        btVector3 wasLo, wasHi, lo, hi;
        boundsOf(*e.object, wasLo, wasHi);
        e.object->setWorldTransform(poseOf(e));
        dynamics.updateSingleAabb(e.object.get());
        if (!(e.group & (kStatic | kMover))) return;
        boundsOf(*e.object, lo, hi);
        if (TestAabbAgainstAabb2(wasLo, wasHi, lo, hi)) {
            // A step of a walk overlaps where it was: one look over both.
            lo.setMin(wasLo);
            hi.setMax(wasHi);
        } else {
            wakeWithin(wasLo, wasHi);
        }
        wakeWithin(lo, hi);
    }

    // --- stepping ---------------------------------------------------------------------------

    void integrate(float step, vec3 gravity) {
        for (auto& b : bodies) {
            Rigidbody& rb = *b->rigidbody;
            vec3 force = std::exchange(rb.force_, vec3(0.0f));
            if (!b->inWorld || rb.isKinematic()) continue;
            btRigidBody& body = *b->body;
            if (force != vec3(0.0f)) wake(*b);
            if (!body.isActive()) continue;  // asleep: gravity and drag wait
            vec3 v = toGlm(body.getLinearVelocity());
            if (rb.useGravity()) v += gravity * step;
            v += force * (step / rb.mass());
            v *= 1.0f / (1.0f + rb.drag() * step);
            vec3 w = toGlm(body.getAngularVelocity());
            w = rb.freezeRotation() ? vec3(0.0f) : w * (1.0f / (1.0f + rb.angularDrag() * step));
            body.setLinearVelocity(toBt(v));
            body.setAngularVelocity(toBt(w));
        }
    }

    void writeBack() {
        for (auto& b : bodies) {
            if (!b->inWorld || b->rigidbody->isKinematic() || !b->body->isActive()) continue;
            Object& owner = b->rigidbody->object();
            const btTransform& t = b->body->getWorldTransform();
            vec3 p = toGlm(t.getOrigin());
            quat r = toGlm(t.getRotation());
            if (p != owner.position()) owner.setPosition(p);
            if (r != owner.rotation()) owner.setRotation(r);
            b->stamp = poseStamp(owner);
        }
    }

    // --- a mover's surroundings ------------------------------------------------------------

    // Every object whose box the broadphase finds between lo and hi and that `wanted` takes.
    template <class Wanted>
    void objectsWithin(btVector3 lo, btVector3 hi, Wanted wanted,
                       std::vector<btCollisionObject*>& out) {
        struct Collect : btBroadphaseAabbCallback {
            Wanted& wanted;
            std::vector<btCollisionObject*>& out;
            Collect(Wanted& w, std::vector<btCollisionObject*>& o) : wanted(w), out(o) {}
            bool process(const btBroadphaseProxy* proxy) override {
                if (wanted(*proxy))
                    out.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
                return true;
            }
        } collect(wanted, out);
        dynamics.getBroadphase()->aabbTest(lo, hi, collect);
    }

    // The solids the mover's sweeps and overlap tests consider: every one but itself.
    void gatherAround(const ColliderEntry& e, vec3 at, float reach) {
        around.solids.clear();
        e.shape.shape->getAabb(bullet::pose(at, quat(1, 0, 0, 0)), around.lo, around.hi);
        around.lo -= btVector3(reach, reach, reach);
        around.hi += btVector3(reach, reach, reach);
        const btCollisionObject* self = e.object.get();
        objectsWithin(
            around.lo, around.hi,
            [self](const btBroadphaseProxy& proxy) {
                return proxy.m_clientObject != self && (proxy.m_collisionFilterGroup & kSolids);
            },
            around.solids);
        around.mover = self;
    }

    // The gathered solids serve a query of this mover that stays inside what was searched.
    const std::vector<btCollisionObject*>* surroundings(const ColliderEntry& e, btVector3 lo,
                                                        btVector3 hi) const {
        if (around.mover != e.object.get()) return nullptr;
        bool inside = lo.x() >= around.lo.x() && lo.y() >= around.lo.y() &&
                      lo.z() >= around.lo.z() && hi.x() <= around.hi.x() &&
                      hi.y() <= around.hi.y() && hi.z() <= around.hi.z();
        return inside ? &around.solids : nullptr;
    }

    // --- triggers ---------------------------------------------------------------------------

    // The collider of a shape (a compound's child or an object's own) on a Bullet object.
    static ColliderEntry* colliderOf(const btCollisionShape& shape, const btCollisionObject& o) {
        if (auto* e = static_cast<ColliderEntry*>(shape.getUserPointer())) return e;
        if (o.getUserIndex() == kOwnerCollider)
            return static_cast<ColliderEntry*>(o.getUserPointer());
        return nullptr;
    }
    static ColliderEntry* colliderOf(const btCollisionObjectWrapper* w) {
        return colliderOf(*w->getCollisionShape(), *w->getCollisionObject());
    }
    static ColliderEntry* colliderOf(const btCollisionObject& o) {
        return colliderOf(*o.getCollisionShape(), o);
    }

    struct TriggerQuery : btCollisionWorld::ContactResultCallback {
        const ColliderEntry& self;
        std::vector<ColliderEntry*> found;
        explicit TriggerQuery(const ColliderEntry& s) : self(s) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (other == self.object.get()) return false;
            int wanted = self.body ? (kSolids | kTrigger | kBodyTrigger) : kMoving;
            if (!(proxy->m_collisionFilterGroup & wanted)) return false;
            if (self.body && other == self.body->body.get()) return false;
            return true;
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            if (cp.getDistance() > 0) return 0;
            meet(colliderOf(w0->getCollisionObject() == self.object.get() ? w1 : w0));
            return 0;
        }
        void meet(ColliderEntry* other) {
            if (!other || other == &self || (self.body && other->body == self.body)) return;
            if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        }
    };

    // A character in a box (or a box on a character) is seen without a general convex test.
    bool testUpright(const btCollisionObject& trigger, btCollisionObject& other,
                     TriggerQuery& query) const {
        std::optional<bool> touching;
        if (auto pair = UprightPair::of(*other.getCollisionShape(), trigger))
            touching = pair->touching(other.getWorldTransform().getOrigin());
        else if (auto turned = UprightPair::of(*trigger.getCollisionShape(), other))
            touching = turned->touching(trigger.getWorldTransform().getOrigin());
        if (!touching) return false;
        if (*touching) query.meet(colliderOf(other));
        return true;
    }

    std::vector<Overlap> findOverlaps() {
        std::vector<Overlap> now;
        for (auto& c : colliders) {
            ColliderEntry& e = *c;
            if (!e.inWorld || !(e.group & (kTrigger | kBodyTrigger))) continue;
            TriggerQuery query(e);
            // What the trigger may overlap: what its box meets in the broadphase and it wants.
            std::vector<btCollisionObject*> candidates;
            btVector3 lo, hi;
            boundsOf(*e.object, lo, hi);
            objectsWithin(
                lo, hi,
                [&query](const btBroadphaseProxy& proxy) {
                    return query.needsCollision(const_cast<btBroadphaseProxy*>(&proxy));
                },
                candidates);
            for (btCollisionObject* other : candidates)
                if (!testUpright(*e.object, *other, query))
                    dynamics.contactPairTest(e.object.get(), other, query);
            for (ColliderEntry* other : query.found) {
                Collider* a = e.collider;
                Collider* b = other->collider;
                if (b->isTrigger() && !isMover(*other) && b->order() < a->order()) std::swap(a, b);
                now.push_back({a, b});
            }
        }
        std::sort(now.begin(), now.end());
        now.erase(std::unique(now.begin(), now.end()), now.end());
        return now;
    }

    bool stillOverlapping(const Overlap& o) const {
        return std::binary_search(overlaps.begin(), overlaps.end(), o);
    }
};

// --- Physics ------------------------------------------------------------------------------

Object& LineHit::object() const {
    return collider->object();
}
const std::string& LineHit::tag() const {
    return collider->object().tag();
}

Physics::Physics(World& world) : world_(world), impl_(std::make_unique<Impl>(world)) {
    world_.setService<Physics>(this);
    world_.addSubsystem(*this);
}

Physics::~Physics() {
    world_.removeSubsystem(*this);
    if (world_.findService<Physics>() == this) world_.setService<Physics>(nullptr);
    for (auto& c : impl_->colliders) {
        c->collider->physics_ = nullptr;
        c->collider->entry_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        if (b->inWorld) {
            b->rigidbody->velocity_ = toGlm(b->body->getLinearVelocity());
            b->rigidbody->angularVelocity_ = toGlm(b->body->getAngularVelocity());
        }
        b->rigidbody->physics_ = nullptr;
        b->rigidbody->entry_ = nullptr;
    }
}

void Physics::add(Collider& collider) {
    if (collider.entry_) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->mover = dynamic_cast<CharacterMover*>(&collider) != nullptr;
    entry->mesh = collider.geometry().kind == ColliderGeometry::Kind::Mesh;
    collider.entry_ = entry.get();
    collider.physics_ = this;
    auto& list = impl_->colliders;
    auto at = std::upper_bound(list.begin(), list.end(), collider.order(),
                               [](uint64_t o, const auto& e) { return o < e->collider->order(); });
    impl_->partsOf[&collider.object()].colliders.push_back(entry.get());
    list.insert(at, std::move(entry));
    impl_->structureDirty = true;
}

void Physics::remove(Collider& collider) {
    ColliderEntry* entry = collider.entry_;
    if (!entry) return;
    impl_->forget(collider.object(), &Impl::Parts::colliders, entry);
    impl_->unplace(*entry);
    std::erase_if(impl_->overlaps,
                  [&](const Overlap& o) { return o.a == &collider || o.b == &collider; });
    collider.entry_ = nullptr;
    collider.physics_ = nullptr;
    std::erase_if(impl_->colliders, [&](const auto& e) { return e.get() == entry; });
}

void Physics::shapeChanged(Collider& collider) {
    if (ColliderEntry* e = collider.entry_) {
        impl_->unplace(*e);
        e->built = false;
        impl_->structureDirty = true;
    }
}

Rigidbody* Physics::attachedBody(const Collider& collider) const {
    const ColliderEntry* e = collider.entry_;
    return e && e->body ? e->body->rigidbody : nullptr;
}

void Physics::add(Rigidbody& body) {
    if (body.entry_) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &body;
    body.entry_ = entry.get();
    body.physics_ = this;
    auto& list = impl_->bodies;
    auto at = std::upper_bound(list.begin(), list.end(), body.order(),
                               [](uint64_t o, const auto& e) { return o < e->rigidbody->order(); });
    impl_->partsOf[&body.object()].bodies.push_back(entry.get());
    list.insert(at, std::move(entry));
    impl_->structureDirty = true;
}

void Physics::remove(Rigidbody& body) {
    BodyEntry* entry = body.entry_;
    if (!entry) return;
    impl_->forget(body.object(), &Impl::Parts::bodies, entry);
    if (entry->inWorld) {
        body.velocity_ = toGlm(entry->body->getLinearVelocity());
        body.angularVelocity_ = toGlm(entry->body->getAngularVelocity());
        impl_->dynamics.removeRigidBody(entry->body.get());
    }
    // Its colliders become scenery or join a body further up.
    for (auto& c : impl_->colliders)
        if (c->body == entry) {
            impl_->unplace(*c);
            c->body = nullptr;
            c->built = false;
        }
    body.entry_ = nullptr;
    body.physics_ = nullptr;
    std::erase_if(impl_->bodies, [&](const auto& e) { return e.get() == entry; });
    impl_->structureDirty = true;
}

void Physics::bodySettingsChanged(Rigidbody& body) {
    if (body.entry_) body.entry_->settings = true;
}

vec3 Physics::velocity(const Rigidbody& body) const {
    const BodyEntry* e = body.entry_;
    return e && e->body ? toGlm(e->body->getLinearVelocity()) : body.velocity_;
}

void Physics::setVelocity(Rigidbody& body, vec3 velocity) {
    if (BodyEntry* e = body.entry_; e && e->body) {
        e->body->setLinearVelocity(toBt(velocity));
        Impl::wake(*e);
    }
}

vec3 Physics::angularVelocity(const Rigidbody& body) const {
    const BodyEntry* e = body.entry_;
    return e && e->body ? toGlm(e->body->getAngularVelocity()) : body.angularVelocity_;
}

void Physics::setAngularVelocity(Rigidbody& body, vec3 radiansPerSecond) {
    if (BodyEntry* e = body.entry_; e && e->body) {
        e->body->setAngularVelocity(toBt(radiansPerSecond));
        Impl::wake(*e);
    }
}

bool Physics::sleeping(const Rigidbody& body) const {
    const BodyEntry* e = body.entry_;
    return e && e->inWorld && e->body->getActivationState() == ISLAND_SLEEPING;
}

void Physics::fixedStep(float step) {
    Impl& m = *impl_;
    m.settle();
    for (auto& b : m.bodies)
        if (b->settings && b->body) m.applySettings(*b);
    m.followScene();
    m.integrate(step, gravity_);
    m.dynamics.stepSimulation(step, 0, step);
    m.dynamics.updateAabbs();  // the step leaves them where the bodies were before it
    m.writeBack();
    m.followScene();
    deliverTriggers();
}

void Physics::deliverTriggers() {
    Impl& m = *impl_;
    std::vector<Overlap> now = m.findOverlaps();
    struct Event {
        Overlap pair;
        TriggerEvent kind;
    };
    std::vector<Event> events;
    auto old = m.overlaps.begin();
    auto cur = now.begin();
    while (old != m.overlaps.end() || cur != now.end()) {
        if (cur == now.end() || (old != m.overlaps.end() && *old < *cur)) {
            events.push_back({*old++, TriggerEvent::Exit});
        } else if (old == m.overlaps.end() || *cur < *old) {
            events.push_back({*cur++, TriggerEvent::Enter});
        } else {
            events.push_back({*cur++, TriggerEvent::Stay});
            ++old;
        }
    }
    m.overlaps = std::move(now);

    // Reactions may switch colliders off or on: an event whose pair has ended by the time its
    // turn comes is dropped; one under way reaches all its objects.
    auto valid = [&](const Event& e) {
        if (!e.pair.a->entry_ || !e.pair.b->entry_) return false;
        return e.kind == TriggerEvent::Exit || m.stillOverlapping(e.pair);
    };
    for (const Event& e : events) {
        if (!valid(e)) continue;
        Object* targets[4] = {&e.pair.a->object(), &e.pair.a->bodyObject(), &e.pair.b->object(),
                              &e.pair.b->bodyObject()};
        Collider* others[4] = {e.pair.b, e.pair.b, e.pair.a, e.pair.a};
        for (int i = 0; i < 4; ++i)
            if (i % 2 == 0 || targets[i] != targets[i - 1])
                world_.deliverTrigger(e.kind, *targets[i], *others[i], others[i]->object());
    }
}

namespace {

// Bullet's walk of a line through the broadphase, meeting boxes (most of the scenery) where its
// general convex cast meets them, without it: a line meets a box's square faces and edges.
struct LineWalk : btBroadphaseRayCallback {
    btTransform from, to;
    btCollisionWorld::RayResultCallback& result;

    LineWalk(const btVector3& a, const btVector3& b, btCollisionWorld::RayResultCallback& r)
        : from(btQuaternion::getIdentity(), a), to(btQuaternion::getIdentity(), b), result(r) {
        const btVector3 way = (b - a).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = way[i] == 0 ? BT_LARGE_FLOAT : 1 / way[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = way.dot(b - a);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(o->getBroadphaseHandle())) return true;
        if (!meetBox(*o))
            btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(),
                                            o->getWorldTransform(), result);
        return true;
    }

    // False for what is not a box, and for a line from inside a box, left to Bullet.
    bool meetBox(const btCollisionObject& o) {
        if (o.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        const auto& box = static_cast<const btBoxShape&>(*o.getCollisionShape());
        const btTransform& place = o.getWorldTransform();
        const BoxPath path(place, from.getOrigin(), to.getOrigin());
        auto hit =
            sweepRoundedBox(path.start, path.motion, toGlm(box.getHalfExtentsWithMargin()), 0.0f);
        if (hit && hit->fraction == 0) return false;
        if (!hit || hit->fraction >= result.m_closestHitFraction) return true;
        btCollisionWorld::LocalRayResult met(&o, nullptr, place.getBasis() * toBt(hit->normal),
                                             hit->fraction);
        result.addSingleResult(met, true);
        return true;
    }
};

}  // namespace

std::optional<LineHit> Physics::lineTest(vec3 from, vec3 to, const Object* ignore, LineOf kind) {
    if (from == to) return std::nullopt;
    Impl& m = *impl_;
    m.settle();
    m.followScene();

    struct Query : btCollisionWorld::ClosestRayResultCallback {
        const Object* ignore;
        int groups;
        ColliderEntry* hit = nullptr;
        Query(vec3 a, vec3 b, const Object* i, int g)
            : ClosestRayResultCallback(toBt(a), toBt(b)), ignore(i), groups(g) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return (proxy->m_collisionFilterGroup & groups) != 0;
        }
        bool ignored(const Object& o) const {
            return ignore && (&o == ignore || o.isDescendantOf(*ignore));
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
            ColliderEntry* e = nullptr;
            const btCollisionObject* o = r.m_collisionObject;
            if (o->getUserIndex() == kOwnerCollider) {
                e = static_cast<ColliderEntry*>(o->getUserPointer());
            } else if (o->getUserIndex() == kOwnerBody && !o->getCollisionShape()->isCompound()) {
                e = static_cast<ColliderEntry*>(o->getCollisionShape()->getUserPointer());
            } else if (o->getUserIndex() == kOwnerBody && r.m_localShapeInfo) {
                // A compound reports which of its children the ray met.
                auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
                int child = r.m_localShapeInfo->m_triangleIndex;
                if (child >= 0 && child < compound->getNumChildShapes())
                    e = static_cast<ColliderEntry*>(
                        compound->getChildShape(child)->getUserPointer());
            }
            if (!e || ignored(e->collider->object()) || ignored(e->collider->bodyObject()))
                return m_closestHitFraction;
            hit = e;
            return ClosestRayResultCallback::addSingleResult(r, inWorld);
        }
    };
    Query query(from, to, ignore, kind == LineOf::Sight ? kSolids | kSight : kSolids);
    LineWalk walk(toBt(from), toBt(to), query);
    m.dynamics.getBroadphase()->rayTest(toBt(from), toBt(to), walk);
    if (!query.hit) return std::nullopt;
    LineHit hit;
    hit.collider = query.hit->collider;
    hit.rigidbody = query.hit->body ? query.hit->body->rigidbody : nullptr;
    hit.point = toGlm(query.m_hitPointWorld);
    vec3 n = toGlm(query.m_hitNormalWorld);
    hit.normal = glm::length(n) > 0 ? glm::normalize(n) : vec3(0.0f);
    hit.distance = glm::length(to - from) * query.m_closestHitFraction;
    return hit;
}

std::optional<SweepHit> Physics::sweep(const CharacterMover& mover, vec3 from, vec3 to) {
    const ColliderEntry* e = mover.entry_;
    if (!e || !e->inWorld || from == to) return std::nullopt;
    auto* shape = static_cast<btConvexShape*>(e->shape.shape.get());

    struct Query : btCollisionWorld::ClosestConvexResultCallback {
        const btCollisionObject* self;
        btVector3 direction;
        Query(vec3 a, vec3 b, const btCollisionObject* s)
            : ClosestConvexResultCallback(toBt(a), toBt(b)), self(s), direction(toBt(b - a)) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != self && (proxy->m_collisionFilterGroup & kSolids);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
            btVector3 n = inWorld ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                        r.m_hitNormalLocal;
            // Surfaces we are leaving do not stop us.
            if (n.dot(direction) >= 0) return m_closestHitFraction;
            return ClosestConvexResultCallback::addSingleResult(r, inWorld);
        }
    };
    Query query(from, to, e->object.get());
    btTransform a = bullet::pose(from, quat(1, 0, 0, 0));
    btTransform b = bullet::pose(to, quat(1, 0, 0, 0));
    btVector3 lo, hi, toLo, toHi;
    shape->getAabb(a, lo, hi);
    shape->getAabb(b, toLo, toHi);
    lo.setMin(toLo);
    hi.setMax(toHi);
    if (auto* solids = impl_->surroundings(*e, lo, hi)) {
        // What the broadphase would pass: solids whose box, widened by the capsule's, the
        // centre's path crosses.
        btVector3 shapeLo, shapeHi;
        shape->getAabb(btTransform::getIdentity(), shapeLo, shapeHi);
        for (btCollisionObject* o : *solids) {
            const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            btVector3 boxLo = proxy->m_aabbMin, boxHi = proxy->m_aabbMax;
            AabbExpand(boxLo, boxHi, shapeLo, shapeHi);
            btScalar along = 1;
            btVector3 normal;
            if (!btRayAabb(a.getOrigin(), b.getOrigin(), boxLo, boxHi, along, normal)) continue;
            if (auto pair = UprightPair::of(*shape, *o)) {
                auto hit = pair->sweep(a.getOrigin(), b.getOrigin());
                if (!hit || hit->fraction >= query.m_closestHitFraction) continue;
                btCollisionWorld::LocalConvexResult met(o, nullptr,
                                                        pair->box.getBasis() * toBt(hit->normal),
                                                        pair->pointOnBox(*hit), hit->fraction);
                query.addSingleResult(met, true);
                continue;
            }
            btCollisionWorld::objectQuerySingle(shape, a, b, o, o->getCollisionShape(),
                                                o->getWorldTransform(), query, 0);
        }
    } else {
        impl_->dynamics.convexSweepTest(shape, a, b, query, 0);
    }
    if (!query.hasHit()) return std::nullopt;
    vec3 n = toGlm(query.m_hitNormalWorld);
    return SweepHit{query.m_closestHitFraction, toGlm(query.m_hitPointWorld),
                    glm::length(n) > 0 ? glm::normalize(n) : vec3(0, 1, 0)};
}

std::vector<Penetration> Physics::penetrations(const CharacterMover& mover, vec3 at) {
    const ColliderEntry* e = mover.entry_;
    if (!e || !e->inWorld || !e->probe) return {};
    e->probe->setWorldTransform(bullet::pose(at, quat(1, 0, 0, 0)));

    struct Query : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self;
        const btCollisionObject* probe;
        std::vector<Penetration> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != self && (proxy->m_collisionFilterGroup & kSolids);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (cp.getDistance() >= 0) return 0;
            // The normal points from the second object toward the first.
            vec3 n = toGlm(cp.m_normalWorldOnB);
            if (w0->getCollisionObject() != probe) n = -n;
            found.push_back({n, -cp.getDistance()});
            return 0;
        }
    };
    Query query;
    query.self = e->object.get();
    query.probe = e->probe.get();
    btVector3 lo, hi;
    e->probe->getCollisionShape()->getAabb(e->probe->getWorldTransform(), lo, hi);
    if (auto* solids = impl_->surroundings(*e, lo, hi)) {
        for (btCollisionObject* o : *solids) {
            const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            if (TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax))
                impl_->dynamics.contactPairTest(e->probe.get(), o, query);
        }
    } else {
        impl_->dynamics.contactTest(e->probe.get(), query);
    }
    return query.found;
}

void Physics::moverMoved(CharacterMover& mover) {
    impl_->around.mover = nullptr;
    if (ColliderEntry* e = mover.entry_) {
        e->stamp = ~poseStamp(mover.object());  // forces the move to be taken up
        impl_->follow(*e);
    }
}

void Physics::prepareMove(const CharacterMover& mover, vec3 at, float reach) {
    Impl& m = *impl_;
    m.settle();
    m.followScene();
    m.around.mover = nullptr;
    if (const ColliderEntry* e = mover.entry_; e && e->inWorld) m.gatherAround(*e, at, reach);
}

StaticGeometry Physics::staticGeometry() {
    impl_->settle();
    StaticGeometry geometry;
    for (auto& c : impl_->colliders) {
        const ColliderEntry& e = *c;
        if (e.group != kStatic || !e.inWorld) continue;
        bullet::appendTriangles(e.collider->geometry(), e.collider->object().worldMatrix(),
                                geometry.vertices, geometry.triangles);
        geometry.sources.emplace_back(e.collider);
    }
    return geometry;
}

}  // namespace fd
