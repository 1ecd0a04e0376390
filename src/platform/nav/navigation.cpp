#include "platform/nav/navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navmesh_build.h"
#include "platform/physics/collider.h"
#include "platform/physics/pose_stamp.h"

namespace fd {

namespace {

constexpr int kMaxAgents = 128;
constexpr float kMaxAgentRadius = 2.0f;
constexpr float kSearchExtents[3] = {3.0f, 6.0f, 3.0f};
constexpr float kRetargetDistance = 0.1f;  // a destination that moved further is asked again
constexpr float kGroundRecheck = 1.0f;  // a walk this far on one polygon looks at the ground again
// Walkers share streets and rooms with a few others: a velocity search of 33 samples lets
// them pass each other (even a crowd of them at a gate) at less than half the cost of the
// library's default of 75.
constexpr int kAvoidance = 0;
constexpr unsigned char kAvoidanceDivisions = 5, kAvoidanceRings = 2, kAvoidanceDepth = 3;
// The velocity search is the crowd's dearest step, and most of the time nobody is in the way:
// an agent searches only while another could come this close to it within the horizon.
constexpr float kAvoidanceClearance = 0.3f;

}  // namespace

struct AgentEntry {
    NavAgent* agent = nullptr;
    int index = -1;  // in the crowd
    uint64_t stamp = 0;
    bool targetSent = false;
    vec3 target{0.0f};
    // The feet before and after the crowd's last step: frames carry on the step's motion.
    vec3 before{0.0f}, after{0.0f};
    // Where the feet were last put onto the ground, and how far below the mesh it was.
    dtPolyRef groundPoly = 0;
    vec3 groundAt{0.0f};
    float groundOffset = 0.0f;
    bool narrowBoundary = false;  // the walls of its own polygon only
};

struct Navigation::Impl {
    World& world;
    std::filesystem::path cacheDir;
    std::filesystem::path shippedDir;
    NavMeshSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtCrowd* crowd = dtAllocCrowd();
    dtQueryFilter filter;
    std::vector<Ref<Collider>> sources;
    std::vector<std::unique_ptr<AgentEntry>> agents;  // in component order
    bool bakeWanted = true;  // cleared by a failed bake until something new asks again

    explicit Impl(World& w) : world(w) {}
    ~Impl() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    bool stale() const {
        return std::none_of(sources.begin(), sources.end(), [](auto& s) { return bool(s); });
    }

    dtCrowdAgentParams paramsOf(const NavAgent& a) const {
        dtCrowdAgentParams p{};
        p.radius = std::min(a.radius(), kMaxAgentRadius);
        p.height = a.height();
        p.maxAcceleration = a.acceleration();
        p.maxSpeed = a.speed();
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = kAvoidance;
        p.separationWeight = 2.0f;
        return p;
    }

    void join(AgentEntry& e) {
        if (!mesh || e.index >= 0) return;
        Object& o = e.agent->object();
        vec3 at = o.position();
        dtCrowdAgentParams p = paramsOf(*e.agent);
        e.index = crowd->addAgent(&at.x, &p);
        e.stamp = poseStamp(o);
        e.targetSent = false;
        e.groundPoly = 0;
        e.narrowBoundary = false;
        e.before = e.after = at;
        if (e.index < 0) {
            log::warn("{}: no room in the crowd or no navigation mesh near {} {} {}",
                      e.agent->label(), at.x, at.y, at.z);
            return;
        }
        sendTarget(e);
    }

    void leave(AgentEntry& e) {
        if (e.index >= 0) crowd->removeAgent(e.index);
        e.index = -1;
    }

    const dtCrowdAgent* crowdAgent(const AgentEntry& e) const {
        if (e.index < 0) return nullptr;
        const dtCrowdAgent* a = crowd->getAgent(e.index);
        return a && a->active ? a : nullptr;
    }

    void sendTarget(AgentEntry& e) {
        if (e.index < 0) return;
        auto destination = e.agent->destination();
        if (!destination) {
            if (e.targetSent) crowd->resetMoveTarget(e.index);
            e.targetSent = false;
            return;
        }
        if (e.targetSent && glm::distance(*destination, e.target) < kRetargetDistance) return;
        dtPolyRef ref = 0;
        vec3 nearest;
        query->findNearestPoly(&destination->x, kSearchExtents, &filter, &ref, &nearest.x);
        e.target = *destination;
        e.targetSent = true;
        if (!ref) {
            log::warn("{}: destination {} {} {} is off the navigation mesh", e.agent->label(),
                      destination->x, destination->y, destination->z);
            crowd->resetMoveTarget(e.index);
            return;
        }
        crowd->requestMoveTarget(e.index, ref, &nearest.x);
    }

    // Moved by a script: the agent starts again from there.
    void takeUpScriptMoves() {
        for (auto& e : agents)
            if (e->index >= 0 && poseStamp(e->agent->object()) != e->stamp) {
                leave(*e);
                join(*e);
            }
    }

    void step(float dt) {
        for (auto& e : agents)
            sendTarget(*e);
        chooseWhoAvoids();
        crowd->update(dt, nullptr);
        for (auto& e : agents)
            if (const dtCrowdAgent* a = crowdAgent(*e)) arrive(*e, *a);
    }

    void arrive(AgentEntry& e, const dtCrowdAgent& a) {
        e.before = e.after;
        e.after = onGround(e, a);
        const NavAgent& agent = *e.agent;
        if (agent.destination() && agent.stoppingDistance() > 0 &&
            remaining(e) <= agent.stoppingDistance())
            crowd->resetMoveTarget(e.index);
    }

    // Puts the object where the agent has got to, `ahead` of the way of the crowd's last step
    // further on (0 just after it), and turns it toward where it goes.
    void show(AgentEntry& e, float ahead, float dt) {
        const dtCrowdAgent* a = crowdAgent(e);
        if (!a) return;
        NavAgent& agent = *e.agent;
        Object& o = agent.object();
        o.setPosition(e.after + (e.after - e.before) * ahead);
        vec3 heading(a->vel[0], 0.0f, a->vel[2]);
        if (glm::length(heading) > 0.05f) {
            quat want = lookRotation(glm::normalize(heading));
            o.setRotation(rotateTowards(o.rotation(), want, agent.angularSpeed() * dt));
        }
        e.stamp = poseStamp(o);
    }

    // The mesh runs up to a cell height above the real ground: feet go onto the ground below.
    // The ground is looked at again on another polygon or after a stretch of walking.
    vec3 onGround(AgentEntry& e, const dtCrowdAgent& a) const {
        vec3 p(a.npos[0], a.npos[1], a.npos[2]);
        dtPolyRef poly = a.corridor.getFirstPoly();
        if (poly != e.groundPoly || glm::distance(p, e.groundAt) > kGroundRecheck) {
            e.groundPoly = poly;
            e.groundAt = p;
            e.groundOffset = groundBelow(e.agent->object(), p) - p.y;
        }
        p.y += e.groundOffset;
        return p;
    }

    float groundBelow(const Object& o, vec3 p) const {
        auto* physics = world.findService<Physics>();
        if (!physics) return p.y;
        const vec3 reach(0.0f, settings.cellHeight * 2.0f, 0.0f);
        auto hit = physics->lineTest(p + reach, p - reach, &o);
        return hit && hit->normal.y > 0.5f ? hit->point.y : p.y;
    }

    void chooseWhoAvoids() {
        for (auto& e : agents) {
            if (e->index < 0) continue;
            dtCrowdAgent& a = *crowd->getEditableAgent(e->index);
            if (threatened(a)) {
                a.params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
                widenBoundary(*e, a);
            } else {
                a.params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
                narrowBoundary(*e, a);
            }
        }
    }

    // The walls around an agent matter only to the velocity search. The crowd gathers them
    // afresh whenever the agent has walked a quarter of its query range; an agent that does
    // not search gets its own polygon alone instead, which costs next to nothing, and the
    // whole neighbourhood again (this very step) when it needs to search.
    void narrowBoundary(AgentEntry& e, dtCrowdAgent& a) {
        const float* c = a.boundary.getCenter();
        const float due = a.params.collisionQueryRange * 0.25f;
        if (glm::length(vec2(a.npos[0] - c[0], a.npos[2] - c[2])) <= due) return;
        a.boundary.update(a.corridor.getFirstPoly(), a.npos, 0.0f, query, &filter);
        e.narrowBoundary = true;
    }

    void widenBoundary(AgentEntry& e, dtCrowdAgent& a) {
        if (e.narrowBoundary) a.boundary.reset();
        e.narrowBoundary = false;
    }

    // Whether a neighbour the crowd found last step comes within reach of the agent in the
    // avoidance horizon, the agent walking as it wants and the neighbour as it walks.
    bool threatened(const dtCrowdAgent& a) const {
        const float horizon = crowd->getObstacleAvoidanceParams(kAvoidance)->horizTime;
        for (int i = 0; i < a.nneis; ++i) {
            const dtCrowdAgent& b = *crowd->getAgent(a.neis[i].idx);
            const float reach = a.params.radius + b.params.radius + kAvoidanceClearance;
            const vec2 apart(b.npos[0] - a.npos[0], b.npos[2] - a.npos[2]);
            const vec2 closing(b.vel[0] - a.dvel[0], b.vel[2] - a.dvel[2]);
            const float speed2 = glm::dot(closing, closing);
            const float t = speed2 > 0.0f
                                ? std::clamp(-glm::dot(apart, closing) / speed2, 0.0f, horizon)
                                : 0.0f;
            if (glm::length(apart + closing * t) < reach) return true;
        }
        return false;
    }

    float remaining(const AgentEntry& e) const {
        const dtCrowdAgent* a = crowdAgent(e);
        if (!a || !e.agent->destination() || a->targetState != DT_CROWDAGENT_TARGET_VALID)
            return 0.0f;
        vec3 p(a->npos[0], a->npos[1], a->npos[2]);
        float distance = 0.0f;
        for (int i = 0; i < a->ncorners; ++i) {
            vec3 c(a->cornerVerts[i * 3], a->cornerVerts[i * 3 + 1], a->cornerVerts[i * 3 + 2]);
            distance += glm::distance(p, c);
            p = c;
        }
        bool reachesEnd =
            a->ncorners > 0 && (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END);
        if (!reachesEnd)
            distance += glm::distance(p, vec3(a->targetPos[0], a->targetPos[1], a->targetPos[2]));
        return distance;
    }
};

Navigation::Navigation(World& world, std::filesystem::path cacheDir, NavMeshSettings settings,
                       bool asWorldService)
    : world_(world), asWorldService_(asWorldService), impl_(std::make_unique<Impl>(world)) {
    impl_->cacheDir = std::move(cacheDir);
    impl_->settings = settings;
    if (!asWorldService_) return;
    world_.setService<Navigation>(this);
    world_.addSubsystem(*this);
}

Navigation::~Navigation() {
    if (asWorldService_) world_.removeSubsystem(*this);
    if (world_.findService<Navigation>() == this) world_.setService<Navigation>(nullptr);
    for (auto& e : impl_->agents) {
        e->agent->navigation_ = nullptr;
        e->agent->entry_ = nullptr;
    }
}

void Navigation::setShippedMeshes(std::filesystem::path dir) {
    impl_->shippedDir = std::move(dir);
}

bool Navigation::ready() const {
    return impl_->mesh != nullptr;
}

const NavBakeReport& Navigation::bake() {
    Impl& m = *impl_;
    auto started = std::chrono::steady_clock::now();
    lastBake_ = {};
    m.bakeWanted = false;
    for (auto& e : m.agents)
        m.leave(*e);
    dtFreeNavMesh(std::exchange(m.mesh, nullptr));
    m.sources.clear();

    auto* physics = world_.findService<Physics>();
    if (!physics) {
        log::error("navigation: no physics world to take the scenery from");
        return lastBake_;
    }
    StaticGeometry geometry = physics->staticGeometry();
    lastBake_.geometryHash = navmesh::hashInputs(geometry, m.settings);
    char name[40];
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin",
                  static_cast<unsigned long long>(lastBake_.geometryHash));
    std::filesystem::path file = m.cacheDir.empty() ? m.cacheDir : m.cacheDir / name;
    for (const auto& dir : {m.shippedDir, m.cacheDir})
        if (!m.mesh && !dir.empty()) m.mesh = navmesh::load(lastBake_.geometryHash, dir / name);
    lastBake_.fromCache = m.mesh != nullptr;
    if (!m.mesh) {
        m.mesh = navmesh::build(geometry, m.settings);
        if (m.mesh && !file.empty() && !navmesh::save(*m.mesh, lastBake_.geometryHash, file))
            log::warn("navigation: could not write the mesh cache {}", file.string());
    }
    if (!m.mesh) {
        log::warn("navigation: the scenery has nothing to walk on");
        return lastBake_;
    }
    m.query->init(m.mesh, 2048);
    m.crowd->init(kMaxAgents, kMaxAgentRadius, m.mesh);
    dtObstacleAvoidanceParams avoidance = *m.crowd->getObstacleAvoidanceParams(kAvoidance);
    avoidance.adaptiveDivs = kAvoidanceDivisions;
    avoidance.adaptiveRings = kAvoidanceRings;
    avoidance.adaptiveDepth = kAvoidanceDepth;
    m.crowd->setObstacleAvoidanceParams(kAvoidance, &avoidance);
    m.sources = std::move(geometry.sources);
    for (int i = 0; i < m.mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* t = std::as_const(*m.mesh).getTile(i); t && t->header) {
            ++lastBake_.tiles;
            lastBake_.polygons += t->header->polyCount;
        }
    lastBake_.ok = true;
    lastBake_.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (auto& e : m.agents)
        if (e->agent->isActiveAndEnabled()) m.join(*e);
    return lastBake_;
}

std::optional<vec3> Navigation::nearestPoint(vec3 p) const {
    if (!impl_->mesh) return std::nullopt;
    dtPolyRef ref = 0;
    vec3 nearest;
    impl_->query->findNearestPoly(&p.x, kSearchExtents, &impl_->filter, &ref, &nearest.x);
    if (!ref) return std::nullopt;
    return nearest;
}

std::vector<vec3> Navigation::findPath(vec3 from, vec3 to) const {
    const Impl& m = *impl_;
    if (!m.mesh) return {};
    dtPolyRef start = 0, end = 0;
    vec3 startPoint, endPoint;
    m.query->findNearestPoly(&from.x, kSearchExtents, &m.filter, &start, &startPoint.x);
    m.query->findNearestPoly(&to.x, kSearchExtents, &m.filter, &end, &endPoint.x);
    if (!start || !end) return {};
    constexpr int kMaxPolys = 512;
    dtPolyRef polys[kMaxPolys];
    int polyCount = 0;
    m.query->findPath(start, end, &startPoint.x, &endPoint.x, &m.filter, polys, &polyCount,
                      kMaxPolys);
    if (polyCount == 0) return {};
    constexpr int kMaxCorners = 256;
    vec3 corners[kMaxCorners];
    int cornerCount = 0;
    m.query->findStraightPath(&startPoint.x, &endPoint.x, polys, polyCount, &corners[0].x, nullptr,
                              nullptr, &cornerCount, kMaxCorners);
    return std::vector<vec3>(corners, corners + cornerCount);
}

void Navigation::fixedStep(float step) {
    Impl& m = *impl_;
    if (m.agents.empty()) return;
    if ((!m.mesh && m.bakeWanted) || (m.mesh && m.stale())) bake();
    if (!m.mesh) return;
    m.takeUpScriptMoves();
    m.step(step);
}

void Navigation::animate(float dt) {
    Impl& m = *impl_;
    if (!m.mesh || dt <= 0.0f) return;
    m.takeUpScriptMoves();
    const float ahead = world_.time().sinceFixedStep() / Time::kFixedStep;
    for (auto& e : m.agents)
        m.show(*e, ahead, dt);
}

void Navigation::add(NavAgent& agent) {
    if (agent.entry_) return;
    auto entry = std::make_unique<AgentEntry>();
    entry->agent = &agent;
    agent.entry_ = entry.get();
    agent.navigation_ = this;
    auto& list = impl_->agents;
    auto at = std::upper_bound(list.begin(), list.end(), agent.order(),
                               [](uint64_t o, const auto& e) { return o < e->agent->order(); });
    AgentEntry& e = **list.insert(at, std::move(entry));
    impl_->bakeWanted = true;
    if (impl_->mesh && !impl_->stale()) impl_->join(e);
}

void Navigation::remove(NavAgent& agent) {
    AgentEntry* entry = agent.entry_;
    if (!entry) return;
    impl_->leave(*entry);
    agent.entry_ = nullptr;
    agent.navigation_ = nullptr;
    std::erase_if(impl_->agents, [&](const auto& e) { return e.get() == entry; });
}

void Navigation::destinationChanged(NavAgent& agent) {
    if (agent.entry_) impl_->sendTarget(*agent.entry_);
}

void Navigation::paramsChanged(NavAgent& agent) {
    if (AgentEntry* e = agent.entry_; e && e->index >= 0) {
        dtCrowdAgentParams p = impl_->paramsOf(agent);
        impl_->crowd->updateAgentParameters(e->index, &p);
    }
}

float Navigation::remainingDistance(const NavAgent& agent) const {
    return agent.entry_ ? impl_->remaining(*agent.entry_) : 0.0f;
}

vec3 Navigation::velocity(const NavAgent& agent) const {
    const dtCrowdAgent* a = agent.entry_ ? impl_->crowdAgent(*agent.entry_) : nullptr;
    return a ? vec3(a->vel[0], a->vel[1], a->vel[2]) : vec3(0.0f);
}

bool Navigation::inCrowd(const NavAgent& agent) const {
    return agent.entry_ && impl_->crowdAgent(*agent.entry_) != nullptr;
}

}  // namespace fd
