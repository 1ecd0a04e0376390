#include "platform/render/goal_beacons.h"

#include <algorithm>
#include <cmath>

namespace fd {

namespace {

struct Projected {
    vec2 ndc{0.0f};  // -1..1 across the view, y up
    bool inFront = false;
};

Projected project(const glm::mat4& viewProjection, vec3 p) {
    vec4 clip = viewProjection * vec4(p, 1.0f);
    if (clip.w > 1e-3f) return {vec2(clip) / clip.w, true};
    // Behind the camera: down, towards the player's back, leaning to the side it lies on.
    float side = std::clamp(clip.x / std::max(std::abs(clip.w), 1e-3f), -1.0f, 1.0f);
    return {vec2(side, -1.0f), false};
}

vec2 toScreen(const Rect& viewport, vec2 ndc) {
    return viewport.min + vec2(ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f) * viewport.size();
}

bool inside(vec2 ndc) {
    return std::abs(ndc.x) <= 1.0f && std::abs(ndc.y) <= 1.0f;
}

// The point on the edge of `area` that lies from its centre along `direction`.
vec2 onEdge(const Rect& area, vec2 direction) {
    vec2 half = glm::max(area.size() * 0.5f, vec2(1.0f));
    float reach = std::min(std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e9f,
                           std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e9f);
    return area.center() + direction * reach;
}

Rect grown(const Rect& r, float by) {
    return {r.min - vec2(by), r.max + vec2(by)};
}

}  // namespace

BeaconPlacement placeBeacon(const glm::mat4& viewProjection, const Rect& viewport, vec3 place,
                            float height, const Rect& arrowArea) {
    BeaconPlacement out;
    // The middle of the beacon decides: its foot may hide below the screen's bottom edge.
    Projected middle = project(viewProjection, place + vec3(0, height * 0.5f, 0));
    if (middle.inFront && inside(middle.ndc)) {
        out.onScreen = true;
        out.ground = toScreen(viewport, project(viewProjection, place).ndc);
        out.top = toScreen(viewport, project(viewProjection, place + vec3(0, height, 0)).ndc);
        return out;
    }
    vec2 way(middle.ndc.x, -middle.ndc.y);
    out.direction = glm::length(way) > 1e-4f ? glm::normalize(way) : vec2(0.0f, 1.0f);
    out.edge = onEdge(arrowArea, out.direction);
    return out;
}

vec2 clearOf(vec2 at, float radius, const std::vector<Rect>& keepOff, const Rect& bounds) {
    // Each pass leaves one rectangle: a row of buttons takes a pass per button at most.
    for (size_t pass = 0; pass <= keepOff.size(); ++pass) {
        auto covers = [&](const Rect& r) { return grown(r, radius).contains(at); };
        auto hit = std::find_if(keepOff.begin(), keepOff.end(), covers);
        if (hit == keepOff.end()) break;
        const Rect around = grown(*hit, radius + 1.0f);
        const bool aboveFits = around.min.y >= bounds.min.y;
        const bool belowFits = around.max.y <= bounds.max.y;
        const bool upIsShorter = at.y - around.min.y < around.max.y - at.y;
        at.y = aboveFits && (upIsShorter || !belowFits) ? around.min.y : around.max.y;
    }
    return at;
}

}  // namespace fd
