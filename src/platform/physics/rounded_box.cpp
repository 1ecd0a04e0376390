#include "platform/physics/rounded_box.h"

#include <algorithm>
#include <cmath>

namespace fd {

namespace {

constexpr float kParallel = 1e-12f;

// The first t in [0, 1] at which |m + t d| = r, for m outside the circle or sphere; in
// doubles, as a path that nearly grazes it leaves little of the discriminant in floats.
template <int N>
std::optional<float> enterRound(glm::vec<N, double> m, glm::vec<N, double> d, double r) {
    const double out = glm::dot(m, m) - r * r;
    if (out <= 0.0) return 0.0f;
    const double b = glm::dot(m, d);
    const double a = glm::dot(d, d);
    if (b >= 0.0 || a < kParallel) return std::nullopt;
    const double disc = b * b - a * out;
    if (disc < 0.0) return std::nullopt;
    const double t = out / (-b + std::sqrt(disc));
    return t <= 1.0 ? std::optional(float(t)) : std::nullopt;
}

// The first t at which `p + t d` is within `r` of `c` in the two axes i and j.
std::optional<float> enterCircle(vec3 p, vec3 d, vec3 c, int i, int j, float r) {
    return enterRound<2>(glm::dvec2(p[i] - c[i], p[j] - c[j]), glm::dvec2(d[i], d[j]), r);
}

std::optional<float> enterSphere(vec3 p, vec3 d, vec3 c, float r) {
    return enterRound<3>(glm::dvec3(p - c), glm::dvec3(d), r);
}

std::optional<float> earlier(std::optional<float> a, std::optional<float> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

// The capsule of radius `r` round the box edge from corner `a` to corner `b`, which differ
// along axis k only.
std::optional<float> enterEdge(vec3 p, vec3 d, vec3 a, vec3 b, int k, float r) {
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    std::optional<float> side = enterCircle(p, d, a, i, j, r);
    if (side) {
        const float along = p[k] + *side * d[k];
        if (along < std::min(a[k], b[k]) || along > std::max(a[k], b[k])) side.reset();
    }
    return earlier(side, earlier(enterSphere(p, d, a, r), enterSphere(p, d, b, r)));
}

// The first t in [0, 1] at which the point enters the box grown by `r` with square edges.
std::optional<float> enterSlabs(vec3 p, vec3 d, vec3 e, float r) {
    float enter = 0.0f, exit = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float lo = -e[i] - r, hi = e[i] + r;
        if (std::abs(d[i]) < kParallel) {
            if (p[i] < lo || p[i] > hi) return std::nullopt;
            continue;
        }
        float t0 = (lo - p[i]) / d[i], t1 = (hi - p[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    return enter;
}

// Where the point entering the square-edged box lies decides what it can meet first: beside
// one face that face, beside an edge that edge's capsule, beside a corner one of the three
// edges that leave the corner.
std::optional<float> enterRounded(vec3 p, vec3 d, vec3 e, float r, float slabs) {
    const vec3 q = p + slabs * d;
    vec3 corner;
    int outside = 0, inside = 0;
    for (int i = 0; i < 3; ++i) {
        corner[i] = q[i] < 0.0f ? -e[i] : e[i];
        if (std::abs(q[i]) > e[i])
            ++outside;
        else
            inside = i;
    }
    if (outside <= 1) return slabs;
    auto alongAxis = [&](int k) {
        vec3 other = corner;
        other[k] = -other[k];
        return enterEdge(p, d, corner, other, k, r);
    };
    if (outside == 2) return alongAxis(inside);
    return earlier(alongAxis(0), earlier(alongAxis(1), alongAxis(2)));
}

// Out of the core box toward `at`; from deep inside, out of the nearest face.
vec3 normalAt(vec3 at, vec3 closest, vec3 e) {
    const vec3 out = at - closest;
    const float length = glm::length(out);
    if (length > 1e-6f) return out / length;
    int nearest = 0;
    float least = e[0] - std::abs(at[0]);
    for (int i = 1; i < 3; ++i)
        if (float depth = e[i] - std::abs(at[i]); depth < least) {
            least = depth;
            nearest = i;
        }
    vec3 n(0.0f);
    n[nearest] = at[nearest] < 0.0f ? -1.0f : 1.0f;
    return n;
}

}  // namespace

std::optional<RoundedBoxHit> sweepRoundedBox(vec3 from, vec3 motion, vec3 halfExtents,
                                             float radius) {
    const auto slabs = enterSlabs(from, motion, halfExtents, radius);
    if (!slabs) return std::nullopt;
    const auto t = enterRounded(from, motion, halfExtents, radius, *slabs);
    if (!t) return std::nullopt;
    const vec3 at = from + *t * motion;
    const vec3 closest = glm::clamp(at, -halfExtents, halfExtents);
    return RoundedBoxHit{*t, normalAt(at, closest, halfExtents), closest};
}

}  // namespace fd
