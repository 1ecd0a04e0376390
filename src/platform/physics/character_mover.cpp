#include "platform/physics/character_mover.h"

#include <cmath>
#include <optional>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace fd {

namespace {

constexpr vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kTiny = 1e-5f;
constexpr int kMaxBends = 4;
constexpr int kMaxPushes = 4;

// One move of the capsule: its centre `c` travels through sweeps, gathering contact flags.
struct Walk {
    Physics& physics;
    const CharacterMover& mover;
    float skin;
    float minGroundY;  // the normal's y at the slope limit
    vec3 c;
    uint8_t flags = CharacterMover::None;

    bool walkable(vec3 n) const { return n.y >= minGroundY; }

    // Moves along `motion` up to the first surface, stopping `skin` short of it.
    std::optional<SweepHit> advance(vec3 motion) {
        float length = glm::length(motion);
        if (length < kTiny) return std::nullopt;
        auto hit = physics.sweep(mover, c, c + motion);
        if (!hit) {
            c += motion;
            return std::nullopt;
        }
        c += motion * (std::max(0.0f, hit->fraction * length - skin) / length);
        return hit;
    }

    // Pushes the capsule out of anything it overlaps before it moves.
    void depenetrate() {
        for (int i = 0; i < kMaxPushes; ++i) {
            auto overlaps = physics.penetrations(mover, c);
            if (overlaps.empty()) return;
            const Penetration* deepest = &overlaps.front();
            for (auto& p : overlaps)
                if (p.depth > deepest->depth) deepest = &p;
            c += deepest->normal * (deepest->depth + skin * 0.5f);
        }
    }

    // Collide and slide: at each surface met, the rest of the motion is turned along it.
    // With `steepIsWall`, surfaces too steep to stand on count as upright walls.
    void slide(vec3 motion, bool steepIsWall) {
        const vec3 wanted = motion;
        for (int i = 0; i < kMaxBends && glm::length(motion) > kTiny; ++i) {
            auto hit = advance(motion);
            if (!hit) return;
            vec3 n = hit->normal;
            if (walkable(n) && motion.y < 0) flags |= CharacterMover::Below;
            if (n.y < -minGroundY) flags |= CharacterMover::Above;
            if (steepIsWall && !walkable(n)) {
                flags |= CharacterMover::Sides;
                n.y = 0.0f;
                if (glm::length(n) < kTiny) return;
                n = glm::normalize(n);
            }
            vec3 rest = motion * (1.0f - hit->fraction);
            motion = rest - n * glm::dot(rest, n);
            if (glm::dot(motion, wanted) <= 0.0f) return;  // cornered
        }
    }

    // Rises by a step lift and a jump; returns how far it got. Only a jump that is cut short
    // meets a ceiling: the lift is a probe.
    float rise(float lift, float jump) {
        if (lift + jump <= 0.0f) return 0.0f;
        float before = c.y;
        auto hit = advance(kUp * (lift + jump));
        float risen = c.y - before;
        if (hit && jump > 0.0f && risen < jump) flags |= CharacterMover::Above;
        return risen;
    }

    // Comes down by `drop`, or by up to `drop + snap` onto walkable ground (keeping contact
    // when walking down steps and slopes). Steep ground slides the capsule down it.
    void descend(float drop, float snap) {
        float reach = drop + snap;
        if (reach <= 0.0f) return;
        auto hit = physics.sweep(mover, c, c - kUp * reach);
        if (!hit) {
            c -= kUp * drop;
            return;
        }
        float distance = hit->fraction * reach;
        if (walkable(hit->normal)) {
            c -= kUp * std::max(0.0f, distance - skin);
            flags |= CharacterMover::Below;
            return;
        }
        if (distance >= drop) {
            c -= kUp * drop;
            return;
        }
        c -= kUp * std::max(0.0f, distance - skin);
        slide(-kUp * (drop - distance), false);
    }
};

}  // namespace

void CharacterMover::describe(Describe<CharacterMover>& d) {
    d.field("center", static_cast<vec3 CharacterMover::*>(&CharacterMover::center_));
    d.field("radius", &CharacterMover::radius_);
    d.field("height", &CharacterMover::height_);
    d.field("stepOffset", &CharacterMover::stepOffset_);
    d.field("slopeLimit", &CharacterMover::slopeLimit_);
    d.field("skinWidth", &CharacterMover::skinWidth_);
}

void CharacterMover::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CharacterMover::setHeight(float height) {
    height_ = height;
    shapeChanged();
}

ColliderGeometry CharacterMover::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.center = center_;
    g.radius = std::abs(radius_);
    g.height = std::abs(height_);
    g.axis = 1;
    return g;
}

uint8_t CharacterMover::move(vec3 motion) {
    Object& self = object();
    const vec3 start = self.position();
    const bool wasGrounded = isGrounded();
    flags_ = None;
    Physics* physics = physicsWorld();
    if (!physics) {
        self.setPosition(start + motion);
    } else {
        const glm::mat4 m = self.worldMatrix();
        const vec3 scale(glm::length(vec3(m[0])), glm::length(vec3(m[1])), glm::length(vec3(m[2])));
        const vec3 offset = self.rotation() * (center_ * scale);
        const vec3 across(motion.x, 0.0f, motion.z);
        // As far as the sweeps below can take it (a deeper push out looks further).
        const float reach =
            glm::length(across) + std::abs(motion.y) + 2.0f * (stepOffset_ + skinWidth_);
        physics->prepareMove(*this, start + offset, reach);
        Walk walk{*physics, *this, skinWidth_, std::cos(slopeLimit_ * kDegToRad), start + offset};
        walk.depenetrate();
        const bool stepping = wasGrounded && glm::length(across) > kTiny;
        const float jump = std::max(motion.y, 0.0f);
        const float risen = walk.rise(stepping ? stepOffset_ : 0.0f, jump);
        walk.slide(across, true);
        const float lifted = std::max(0.0f, risen - jump);
        walk.descend(lifted + std::max(-motion.y, 0.0f),
                     wasGrounded && motion.y <= 0.0f ? stepOffset_ : 0.0f);
        flags_ = walk.flags;
        self.setPosition(walk.c - offset);
        physics->moverMoved(*this);
    }
    float dt = world().time().delta();
    velocity_ = dt > 0.0f ? (self.position() - start) / dt : vec3(0.0f);
    return flags_;
}

}  // namespace fd
