// Prints the wall time per frame of one street scene, built from counts in the environment, so
// that bench/peer.sh can set it beside the same street in another engine:
//   STATIC (300) static boxes with meshes, CHARS (4) walking characters each with one camera
//   line test a frame, BODIES (40) rolling spheres, TRIGGERS (10) trigger boxes counting
//   entries, AGENTS (12) walkers between two corners; 120 warm-up frames, then FRAMES (3000).
// Frames are 1/60 s with physics at 50 Hz, as in the headless game.
// Run the Release build: STATIC=300 ... build/release/bench/bench_street
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/mesh_library.h"

namespace {

using Clock = std::chrono::steady_clock;
using fd::vec3;

constexpr int kWarmFrames = 120;
constexpr int kColumns = 20;

int envCount(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

fd::Object& box(fd::World& world, vec3 at, vec3 size) {
    fd::Object& o = world.createObject("Box");
    o.setPosition(at);
    o.setLocalScale(size);
    o.addComponent<fd::BoxCollider>();
    return o;
}

// Walks a slow circle at 3 units a second and looks back over its shoulder like a follow camera.
struct Runner : fd::Component {
    float heading = 0.0f;
    float turn = 0.5f;
    int hits = 0;
    void update() override {
        float dt = world().time().delta();
        heading += turn * dt;
        vec3 dir(std::sin(heading), 0.0f, std::cos(heading));
        getComponent<fd::CharacterMover>()->move((dir * 3.0f + vec3(0, -3.0f, 0)) * dt);
        vec3 at = object().position();
        auto* physics = world().findService<fd::Physics>();
        if (physics->lineTest(at + vec3(0, 1.5f, 0), at - dir * 4.0f + vec3(0, 2.5f, 0), &object()))
            ++hits;
    }
};

struct EntryCounter : fd::Component {
    int entered = 0;
    void onTriggerEnter(fd::Collider&) override { ++entered; }
};

// Goes back and forth between two corners.
struct Patrol : fd::Component {
    vec3 a{0.0f}, b{0.0f};
    bool toB = true;
    void update() override {
        vec3 goal = toB ? b : a;
        if (glm::distance(object().position(), goal) < 1.0f) toB = !toB;
        getComponent<fd::NavAgent>()->setDestination(toB ? b : a);
    }
};

struct Street {
    std::vector<Runner*> runners;
    std::vector<EntryCounter*> triggers;
    std::vector<Patrol*> walkers;
    std::vector<fd::Rigidbody*> bodies;
};

Street buildStreet(fd::World& world) {
    Street street;
    box(world, vec3(0, -0.5f, 0), vec3(110, 1, 110));
    auto boxMesh = fd::makePrimitive("box");
    for (int i = 0, n = envCount("STATIC", 300); i < n; ++i) {
        int c = i % kColumns, r = i / kColumns;
        fd::Object& o =
            box(world, vec3(-47.5f + 5 * c, 1, -35 + 5 * (r % 15)), vec3(1.5f, 2, 1.5f));
        o.addComponent<fd::MeshRenderer>().mesh = boxMesh;
    }
    for (int i = 0, n = envCount("CHARS", 4); i < n; ++i) {
        fd::Object& o = world.createObject("Runner");
        o.setPosition(vec3(-10 + 20 * (i % 2), 0.0f, -7.5f + 10 * (i / 2)));
        auto& mover = o.addComponent<fd::CharacterMover>();
        mover.setRadius(0.4f);
        mover.setHeight(1.8f);
        mover.setCenter(vec3(0, 0.9f, 0));
        auto& runner = o.addComponent<Runner>();
        runner.turn = 0.5f + 0.1f * i;
        street.runners.push_back(&runner);
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-35.0f, 35.0f), speed(-3.5f, 3.5f);
    for (int i = 0, n = envCount("BODIES", 40); i < n; ++i) {
        fd::Object& o = world.createObject("Ball");
        o.setPosition(vec3(spread(random), 1 + i * 0.2f, spread(random)));
        o.addComponent<fd::SphereCollider>().setRadius(0.3f);
        auto& body = o.addComponent<fd::Rigidbody>();
        body.setDrag(0.05f);
        body.setVelocity(vec3(speed(random), 0, speed(random)));
        street.bodies.push_back(&body);
    }
    for (int i = 0, n = envCount("TRIGGERS", 10); i < n; ++i) {
        fd::Object& o = box(world, vec3(i * 8.0f - 36, 1, 2.5f), vec3(4, 2, 2));
        o.getComponent<fd::BoxCollider>()->setTrigger(true);
        street.triggers.push_back(&o.addComponent<EntryCounter>());
    }
    for (int i = 0, n = envCount("AGENTS", 12); i < n; ++i) {
        fd::Object& o = world.createObject("Walker");
        o.setPosition(vec3(-40 + i, 0, -40));
        o.addComponent<fd::NavAgent>();
        auto& patrol = o.addComponent<Patrol>();
        patrol.a = vec3(-40 + i, 0, -40);
        patrol.b = vec3(40 - i, 0, 40);
        street.walkers.push_back(&patrol);
    }
    return street;
}

// What the street did, so that two engines' runs can be seen to do the same work.
void printOutcome(const Street& street) {
    int hits = 0, entered = 0, away = 0, sleeping = 0;
    for (Runner* r : street.runners)
        hits += r->hits;
    for (EntryCounter* t : street.triggers)
        entered += t->entered;
    for (Patrol* p : street.walkers)
        away += glm::distance(p->object().position(), p->a) > 2.0f;
    for (fd::Rigidbody* b : street.bodies)
        sleeping += b->isSleeping();
    std::printf(" ray_hits=%d trigger_enters=%d agents_away=%d bodies_sleeping=%d\n", hits, entered,
                away, sleeping);
}

}  // namespace

int main() {
    fd::log::setQuiet(true);
    fd::World world;
    fd::Physics physics(world);
    fd::Navigation navigation(world);
    Street street = buildStreet(world);
    const int frames = std::max(1, envCount("FRAMES", 3000));

    std::vector<double> micros;
    micros.reserve(frames);
    for (int i = 0; i < kWarmFrames + frames; ++i) {
        auto t0 = Clock::now();
        world.frame(1.0 / 60.0);
        if (i >= kWarmFrames)
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    double mean = std::accumulate(micros.begin(), micros.end(), 0.0) / micros.size();
    std::printf("OURS frames=%zu median_us=%.0f p99_us=%.0f mean_us=%.1f", micros.size(),
                micros[micros.size() / 2], micros[micros.size() * 99 / 100], mean);
    printOutcome(street);
}
