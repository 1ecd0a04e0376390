#pragma once
// Navigation as an engine service and a frame subsystem: a navigation mesh built with Recast
// from the walkable static scenery the physics world holds, and the agents on a DetourCrowd.
// The mesh is built when an agent first needs it (or when bake() is called), and is cached on
// disk in `cacheDir` under the hash of the geometry, so the same scene loads it back and
// changed geometry builds anew. Meshes shipped with the assets are looked for first (under the
// same names), so a first launch builds nothing for the shipped scenes. Once every collider it was
// built from is gone (the scene was replaced), the next need builds again. Registers itself with
// the world.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/subsystem.h"

namespace fd {

class World;
class NavAgent;

struct NavMeshSettings {
    float cellSize = 0.25f;
    float cellHeight = 0.2f;
    float agentHeight = 2.0f;
    float agentRadius = 0.4f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    int tileSize = 64;  // cells
};

struct NavBakeReport {
    bool ok = false;
    bool fromCache = false;
    double seconds = 0.0;
    int tiles = 0;
    int polygons = 0;
    uint64_t geometryHash = 0;
};

class Navigation : public Subsystem {
  public:
    // An empty cacheDir keeps the mesh in memory only. The world's navigation serves the agents;
    // a private one (asWorldService false) only answers path queries, e.g. for a wider body.
    explicit Navigation(World& world, std::filesystem::path cacheDir = {},
                        NavMeshSettings settings = {}, bool asWorldService = true);
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // A read-only folder of meshes built from the shipped scenes, looked in before the cache.
    void setShippedMeshes(std::filesystem::path dir);
    // Builds the mesh now from the current scenery (or loads it from the cache).
    const NavBakeReport& bake();
    bool ready() const;
    const NavBakeReport& lastBake() const { return lastBake_; }
    // The point of the mesh nearest to `p`, within a few units.
    std::optional<vec3> nearestPoint(vec3 p) const;
    // The corners of the shortest walk from `from` to the mesh point nearest `to`, both ends
    // included; empty when either end is off the mesh or no walk joins them.
    std::vector<vec3> findPath(vec3 from, vec3 to) const;

    // The crowd steps with physics; every frame shows the agents' objects where they are
    // between its last two steps.
    void fixedStep(float step) override;
    void animate(float dt) override;

    // Used by the agents.
    void add(NavAgent& agent);
    void remove(NavAgent& agent);
    void destinationChanged(NavAgent& agent);
    void paramsChanged(NavAgent& agent);
    float remainingDistance(const NavAgent& agent) const;
    vec3 velocity(const NavAgent& agent) const;
    bool inCrowd(const NavAgent& agent) const;

  private:
    struct Impl;
    World& world_;
    bool asWorldService_;
    NavBakeReport lastBake_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace fd
