// Prints what physics and navigation cost: one fixed step of a busy street (40 rigid bodies,
// 10 trigger volumes, 12 walking agents), and building the navigation mesh of a town-sized
// level, first from the scenery and then from the disk cache.
// Run the Release build: build/release/bench/bench_physics
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {

using Clock = std::chrono::steady_clock;
using fd::vec3;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// No rigid body is added, so houses, kerbs, bins and trigger volumes stay where they are put.
void box(fd::World& world, vec3 at, vec3 size, bool trigger = false) {
    fd::Object& o = world.createObject("Box");
    o.setPosition(at);
    auto& c = o.addComponent<fd::BoxCollider>();
    c.setSize(size);
    c.setTrigger(trigger);
}

// A town of `blocks` × `blocks` houses on a grid of streets, 20 units apart.
void buildTown(fd::World& world, int blocks) {
    // With 4 blocks the span is 80 and the ground 100 wide, from -50 to 50. The extra 10 on each
    // side carries the walkers, whose corners lie at 40, on the edge of the grid.
    const float span = blocks * 20.0f;
    box(world, vec3(0, -0.5f, 0), vec3(span + 20, 1, span + 20));
    for (int x = 0; x < blocks; ++x)
        for (int z = 0; z < blocks; ++z) {
            // Centres the grid on the origin: 4 blocks give house centres at -30, -10, 10 and 30.
            // The houses are 10 wide, which leaves streets of 10 between them.
            vec3 centre(x * 20.0f - span / 2 + 10, 0, z * 20.0f - span / 2 + 10);
            box(world, centre + vec3(0, 3, 0), vec3(10, 6, 10));                // house
            box(world, centre + vec3(0, 0.075f, 6.5f), vec3(14, 0.15f, 0.4f));  // kerb
            box(world, centre + vec3(-6, 0.5f, -6), vec3(1, 1, 1));             // bin
        }
}

// Walks between two corners of the town for ever.
struct Patrol : fd::Component {
    vec3 a{0.0f}, b{0.0f};
    bool toB = true;
    // Turns round within 1 unit of the present goal and hands over the new goal in the same frame.
    // The destination is set again every frame, changed or not, so that cost is part of the
    // figures. Needs a NavAgent on the same object.
    void update() override {
        auto* agent = getComponent<fd::NavAgent>();
        vec3 goal = toB ? b : a;
        if (glm::distance(object().position(), goal) < 1.0f) toB = !toB;
        agent->setDestination(toB ? b : a);
    }
};

void stepBench() {
    fd::World world;
    fd::Physics physics(world);
    fd::Navigation navigation(world);
    buildTown(world, 4);
    // The fixed seed gives the same balls in every run of a build, so figures can be compared.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-35.0f, 35.0f);
    for (int i = 0; i < 40; ++i) {
        fd::Object& o = world.createObject("Ball");
        // The balls start at heights from 1 to 8.8, each 0.2 above the one before, and so land one
        // after another.
        o.setPosition(vec3(spread(random), 1 + i * 0.2f, spread(random)));
        o.addComponent<fd::SphereCollider>().setRadius(0.3f);
        auto& body = o.addComponent<fd::Rigidbody>();
        body.setDrag(0.05f);
        body.setVelocity(vec3(spread(random) * 0.1f, 0, spread(random) * 0.1f));
    }
    // The volumes lie in a row along z = 0, at x = -36 to 36. Each is 4 wide with a gap of 4 to
    // the next.
    for (int i = 0; i < 10; ++i)
        box(world, vec3(i * 8.0f - 36, 1, 0), vec3(4, 2, 4), true);
    std::vector<fd::NavAgent*> agents;
    for (int i = 0; i < 12; ++i) {
        fd::Object& o = world.createObject("Walker");
        o.setPosition(vec3(-40 + i, 0, -40));
        agents.push_back(&o.addComponent<fd::NavAgent>());
        auto& patrol = o.addComponent<Patrol>();
        // The goals mirror the starts: walker 0 goes from x = -40 to 40, walker 11 from -29 to 29.
        // So the paths cross on the way.
        patrol.a = vec3(-40 + i, 0, -40);
        patrol.b = vec3(40 - i, 0, 40);
    }
    for (int i = 0; i < 100; ++i)
        world.frame(fd::Time::kFixedStep);  // settle and bake

    std::vector<double> step, frame;
    // Each round first runs a physics step by itself and then a whole frame. The bodies therefore
    // move on by the direct step in addition to whatever the frame does.
    for (int i = 0; i < 2000; ++i) {
        auto t0 = Clock::now();
        physics.fixedStep(fd::Time::kFixedStep);
        step.push_back(millisSince(t0));
        auto t1 = Clock::now();
        world.frame(fd::Time::kFixedStep);
        frame.push_back(millisSince(t1));
    }
    // Agents that stand still cost less, so the count tells whether the frame times belong to a
    // walking crowd.
    int walking = 0;
    for (fd::NavAgent* a : agents)
        walking += glm::length(a->velocity()) > 0.1f;
    std::sort(step.begin(), step.end());
    std::sort(frame.begin(), frame.end());
    std::printf("physics fixed step (40 bodies, 10 triggers):   median %.3f ms, p99 %.3f ms\n",
                step[step.size() / 2], step[step.size() * 99 / 100]);
    std::printf(
        "whole frame with that step and 12 agents:      median %.3f ms, p99 %.3f ms "
        "(target 0.3 ms; %d of 12 agents walking at the end)\n",
        frame[frame.size() / 2], frame[frame.size() * 99 / 100], walking);
}

// Clears the folder first, so that the first pass has nothing to load. The second pass has a new
// world and navigation and shares only the folder, so what it reuses comes from disk. Both passes
// must build the same town.
void bakeBench() {
    auto dir = std::filesystem::temp_directory_path() / "fd-bench-navmesh";
    std::filesystem::remove_all(dir);
    for (int pass = 0; pass < 2; ++pass) {
        fd::World world;
        fd::Physics physics(world);
        fd::Navigation navigation(world, dir);
        buildTown(world, 10);
        auto t0 = Clock::now();
        // The label and target printed below follow what the report says, not the pass number, so
        // a second pass that missed the cache would show up as a build.
        const fd::NavBakeReport& report = navigation.bake();
        double ms = millisSince(t0);
        std::printf(
            "navmesh of a 200 x 200 town, %s: %.1f ms, %d tiles, %d polygons "
            "(target %s)\n",
            report.fromCache ? "cached load" : "first build", ms, report.tiles, report.polygons,
            report.fromCache ? "20 ms" : "1 s");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

int main() {
    fd::log::setQuiet(true);
    stepBench();
    bakeBench();
}
