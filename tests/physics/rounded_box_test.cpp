#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/physics/bullet_shapes.h"
#include "platform/physics/rounded_box.h"

namespace fd::test {
namespace {

using bullet::toBt;
using bullet::toGlm;

TEST(RoundedBox, MeetsFacesEdgesAndCornersWhereTheGrownBoxIs) {
    const vec3 half(1, 2, 3);
    struct Case {
        const char* what;
        vec3 from, motion;
        std::optional<float> fraction;
        vec3 normal;
    };
    const float r = 0.5f, corner = 1.0f / std::sqrt(3.0f);
    const Case cases[] = {
        {"face", vec3(-3, 0, 0), vec3(4, 0, 0), 1.5f / 4, vec3(-1, 0, 0)},
        {"short of the face", vec3(-3, 0, 0), vec3(1, 0, 0), std::nullopt, vec3(0)},
        {"moving away", vec3(-3, 0, 0), vec3(-4, 0, 0), std::nullopt, vec3(0)},
        {"past the square edge", vec3(-1.45f, 3, -5), vec3(0, -2, 0), std::nullopt, vec3(0)},
        {"round edge", vec3(-1.2f, 4, 0), vec3(0, -4, 0), (4 - 2 - std::sqrt(0.25f - 0.04f)) / 4,
         glm::normalize(vec3(-0.2f, std::sqrt(0.21f), 0))},
        {"corner", vec3(3, 4, 5), vec3(-2, -2, -2), (2 - r * corner) / 2,
         vec3(corner, corner, corner)},
        {"inside at the start", vec3(0.9f, 0, 0), vec3(1, 0, 0), 0.0f, vec3(1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = sweepRoundedBox(c.from, c.motion, half, r);
        ASSERT_EQ(hit.has_value(), c.fraction.has_value());
        if (!hit) continue;
        EXPECT_NEAR(hit->fraction, *c.fraction, 1e-4f);
        EXPECT_GT(glm::dot(hit->normal, c.normal), 0.9999f);
    }
}

// How near the path comes to the box round the origin (the distance along it is convex).
float closestApproach(vec3 from, vec3 motion, vec3 half) {
    auto distance = [&](float t) {
        vec3 p = from + t * motion;
        return glm::distance(p, glm::clamp(p, -half, half));
    };
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i < 80; ++i) {
        float a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (distance(a) < distance(b))
            hi = b;
        else
            lo = a;
    }
    return distance(lo);
}

// Against Bullet's own cast of a capsule at boxes turned about the vertical: where either
// meets the box the other does too, at the same place and with the same normal, apart from
// casts that only graze it.
TEST(RoundedBox, AnUprightCapsuleMeetsABoxWhereBulletsConvexCastDoes) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.1f, 3.0f);
    btCapsuleShape capsule(0.4f, 1.0f);
    int hits = 0, compared = 0;
    for (int i = 0; i < 2000; ++i) {
        btBoxShape box(btVector3(size(random), size(random), size(random)));
        btCollisionObject object;
        object.setCollisionShape(&box);
        object.setWorldTransform(bullet::pose(vec3(unit(random), unit(random), unit(random)),
                                              angleAxis(unit(random) * 180.0f, vec3(0, 1, 0))));
        const vec3 from = vec3(unit(random), unit(random), unit(random)) * 6.0f;
        // Toward somewhere near the box, stopping short of it or passing it.
        const vec3 to = vec3(unit(random), unit(random), unit(random)) * 4.0f;
        btTransform a = bullet::pose(from, quat(1, 0, 0, 0)),
                    b = bullet::pose(to, quat(1, 0, 0, 0));
        btCollisionWorld::ClosestConvexResultCallback bullet(a.getOrigin(), b.getOrigin());
        btCollisionWorld::objectQuerySingle(&capsule, a, b, &object, &box,
                                            object.getWorldTransform(), bullet, 0);

        const btTransform& place = object.getWorldTransform();
        const vec3 start = toGlm(place.invXform(a.getOrigin()));
        const vec3 motion = toGlm(place.getBasis().transpose() * (b.getOrigin() - a.getOrigin()));
        const vec3 core =
            toGlm(box.getHalfExtentsWithoutMargin()) + vec3(0, capsule.getHalfHeight(), 0);
        const float radius = capsule.getRadius() + box.getMargin();
        auto ours = sweepRoundedBox(start, motion, core, radius);
        if (ours && ours->fraction == 0.0f)
            continue;  // started inside: the mover pushes itself out before it sweeps
        // A graze (the path passes within a hair of the grown box) may go either way.
        if (std::abs(closestApproach(start, motion, core) - radius) < 0.005f) continue;
        const vec3 normal = ours ? toGlm(place.getBasis() * toBt(ours->normal)) : vec3(0);
        const vec3 theirs =
            bullet.hasHit() ? glm::normalize(toGlm(bullet.m_hitNormalWorld)) : vec3(0);
        ++compared;
        SCOPED_TRACE(testing::Message() << "case " << i);
        ASSERT_EQ(bullet.hasHit(), ours.has_value()) << "Bullet at " << bullet.m_closestHitFraction;
        if (!ours) continue;
        ++hits;
        const float length = glm::length(to - from);
        EXPECT_NEAR(ours->fraction * length, bullet.m_closestHitFraction * length, 0.01f);
        EXPECT_GT(glm::dot(normal, theirs), 0.99f);
    }
    EXPECT_GT(hits, 500) << "the cases meet the box often enough to compare";
    EXPECT_GT(compared, 1500);
}

}  // namespace
}  // namespace fd::test
