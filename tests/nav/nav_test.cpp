/*
 * Checks walking on a navigation mesh made from box colliders, and the storing and reloading of
 * such meshes. The walking tests share a yard with a wall, give agents a speed and a destination,
 * run frames and judge the positions reached on the way and at the end. The cache tests call
 * bake() in a new world each time, so only the folders on disk link one bake to the next, and the
 * report tells where the mesh came from. Scenery has to stand before bake() is called; the last
 * test instead swaps it in a running world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "support/fixture.h"
#include "support/temp_dir.h"

namespace fd::test {
namespace {

// The collider is centred on the object, so the top lies at at.y plus half the height: the ground
// at -0.5 with height 1 has its surface at y = 0.
Object& box(World& world, const char* name, vec3 at, vec3 size) {
    Object& o = world.createObject(name);
    o.setPosition(at);
    o.addComponent<BoxCollider>().setSize(size);
    return o;
}

// A 30 × 30 floor with a wall across the middle, open at both ends beyond |z| = 6.
void buildYard(World& world) {
    box(world, "Ground", vec3(0, -0.5f, 0), vec3(30, 1, 30));
    // Covers x from -0.5 to 0.5 and z from -6 to 6, standing on the floor; the crossing check in
    // the first test uses these same bounds.
    box(world, "Wall", vec3(0, 1, 0), vec3(1, 2, 12));
}

class Nav : public WorldFixture {
  protected:
    // Members are built in this order and before the constructor's body, so physics and navigation
    // both exist when the yard's colliders are added.
    Physics physics{world};
    Navigation navigation{world};

    Nav() { buildYard(world); }

    NavAgent& agent(vec3 at) {
        Object& o = world.createObject("Walker");
        o.setPosition(at);
        return o.addComponent<NavAgent>();
    }
};

TEST_F(Nav, WalksAroundTheWallToItsDestination) {
    NavAgent& a = agent(vec3(-5, 0, 0));
    a.setSpeed(3.0f);
    a.setDestination(vec3(5, 0, 0));
    // Tracked over all frames, since the final position cannot tell which way the walker took or
    // how fast it went.
    float widest = 0.0f, fastest = 0.0f;
    bool crossedTheWall = false;
    // The way round is at least 2 × 7.8 = 15.6 units, a little over 5 s at speed 3, so 15 s leaves
    // ample time to arrive.
    for (int i = 0; i < 60 * 15; ++i) {
        step();
        vec3 p = a.object().position();
        widest = std::max(widest, std::abs(p.z));
        fastest = std::max(fastest, glm::length(a.velocity()));
        if (std::abs(p.x) < 0.5f && std::abs(p.z) < 6.0f) crossedTheWall = true;
    }
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_LT(glm::distance(a.object().position(), vec3(5, 0, 0)), 0.3f);
    EXPECT_NEAR(a.object().position().y, 0.0f, 0.02f) << "feet on the ground";
    EXPECT_LT(a.remainingDistance(), 0.3f);
    EXPECT_GT(widest, 6.0f) << "it went round the end of the wall";
    EXPECT_FALSE(crossedTheWall);
    EXPECT_LE(fastest, 3.0f + 1e-3f);
    EXPECT_GT(fastest, 2.5f);
}

TEST_F(Nav, DisabledItStaysAndEnabledElsewhereItStartsFromThere) {
    NavAgent& a = agent(vec3(-8, 0, 8));
    a.setDestination(vec3(-8, 0, -8));
    run(1.0);
    a.setEnabled(false);
    vec3 stopped = a.object().position();
    run(1.0);
    // Compared exactly: a disabled agent may not drift at all.
    EXPECT_EQ(a.object().position(), stopped);
    EXPECT_FALSE(a.isOnNavMesh());

    // Position and destination both change while the agent is off. Going on from the old place
    // would leave it 16 units away from here, far outside the 0.2 allowed after one step.
    a.object().setPosition(vec3(8, 0, 8));
    a.setDestination(vec3(8, 0, -8));
    a.setEnabled(true);
    step();
    EXPECT_LT(glm::distance(a.object().position(), vec3(8, 0, 8)), 0.2f);
    run(10.0);
    EXPECT_LT(glm::distance(a.object().position(), vec3(8, 0, -8)), 0.3f);
}

// The crowd steps with physics, not with the frames: a walker at its speed still goes as far
// in every frame, and does not jerk on frames between two steps.
TEST_F(Nav, AWalkerGoesAsFarInEveryFrame) {
    NavAgent& a = agent(vec3(-12, 0, 10));
    a.setSpeed(3.0f);
    a.setDestination(vec3(12, 0, 10));
    // Gets the speeding up out of the way. By the end of the measured second it has gone at most
    // 7.5 of its 24 units, so it is not yet slowing down to arrive.
    run(1.5);
    for (int frame = 0; frame < 60; ++frame) {
        vec3 was = a.object().position();
        step();
        EXPECT_NEAR(glm::distance(a.object().position(), was), 3.0f * kFrame, 0.1f * 3.0f * kFrame)
            << "frame " << frame;
    }
}

// Two walkers whose ways meet pass each other without touching, and both arrive.
TEST_F(Nav, WalkersPassEachOtherWithoutTouching) {
    struct Walk {
        vec3 from, to;
        float speed;
    };
    struct Case {
        const char* name;
        Walk a, b;
    };
    // The numbers force a meeting. Crossing: both have 4 units to (7, 0, 10) at the same speed.
    // Overtaking: a gap of 3 closes at 4 - 1 = 3 a second, so they would be level after about 1 s,
    // near x = -6.
    const Case cases[] = {
        {"head on", {{-8, 0, 10}, {8, 0, 10}, 3.5f}, {{8, 0, 10}, {-8, 0, 10}, 3.5f}},
        {"crossing", {{3, 0, 10}, {11, 0, 10}, 3.5f}, {{7, 0, 6}, {7, 0, 14}, 3.5f}},
        {"overtaking", {{-10, 0, -10}, {12, 0, -10}, 4.0f}, {{-7, 0, -10}, {2, 0, -10}, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavAgent* walkers[2];
        const Walk* walks[2] = {&c.a, &c.b};
        for (int i = 0; i < 2; ++i) {
            walkers[i] = &agent(walks[i]->from);
            walkers[i]->setSpeed(walks[i]->speed);
            walkers[i]->setDestination(walks[i]->to);
        }
        float closest = 1e9f;
        for (int frame = 0; frame < 60 * 12; ++frame) {
            step();
            vec3 apart = walkers[1]->object().position() - walkers[0]->object().position();
            // Taken in the ground plane on every frame, because a touch in passing would not show
            // in the end positions.
            closest = std::min(closest, glm::length(vec2(apart.x, apart.z)));
        }
        EXPECT_GE(closest, walkers[0]->radius() + walkers[1]->radius() - 0.05f);
        for (int i = 0; i < 2; ++i) {
            EXPECT_LT(glm::distance(walkers[i]->object().position(), walks[i]->to), 0.3f) << i;
            // The walkers of one case must be gone before the next, or they would stand in the way
            // of the new pair.
            world.destroy(walkers[i]->object());
        }
        step();
    }
}

TEST_F(Nav, FollowsAMovingDestinationAndATeleport) {
    NavAgent& a = agent(vec3(-8, 0, -8));
    vec3 target(-8, 0, 8);
    for (int i = 0; i < 60 * 8; ++i) {
        // The target moves 2 units a second and covers the 16 units from x = -8 to 8 in just the 8
        // s of this loop.
        target.x = std::min(8.0f, target.x + 2.0f / 60.0f);
        a.setDestination(target);
        step();
    }
    run(1.0);
    EXPECT_LT(glm::distance(a.object().position(), target), 0.5f);

    // The old destination still holds, so the walker may move off again, but only by one step's
    // worth.
    a.object().setPosition(vec3(8, 0, -8));
    step();
    EXPECT_LT(glm::distance(a.object().position(), vec3(8, 0, -8)), 0.2f)
        << "a script moved it: it starts from there";
}

std::filesystem::path freshDir() {
    return fd::test::makeTempDir("fd-nav");
}

TEST(NavCache, SameSceneLoadsTheMeshBackAndChangedGeometryBuildsAnew) {
    log::setQuiet(true);
    auto dir = freshDir();
    // World, physics and navigation end with each call, so a mesh can come back only through the
    // folder.
    auto bakeIn = [&](bool moveWall) {
        World world;
        Physics physics(world);
        Navigation navigation(world, dir);
        buildYard(world);
        if (moveWall) world.findObject("Wall")->setPosition(vec3(3, 1, 0));
        return navigation.bake();
    };
    NavBakeReport first = bakeIn(false);
    ASSERT_TRUE(first.ok);
    EXPECT_FALSE(first.fromCache);
    NavBakeReport again = bakeIn(false);
    EXPECT_TRUE(again.fromCache);
    EXPECT_EQ(again.polygons, first.polygons);
    EXPECT_FALSE(bakeIn(true).fromCache);

    // A damaged cache file is rebuilt, never trusted.
    for (auto& f : std::filesystem::directory_iterator(dir)) {
        // Opening for reading and writing keeps the contents, so this overwrites eight bytes from
        // offset 200 on and leaves the rest of the file as it was.
        std::fstream io(f.path(), std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(200);
        io.write("garbage!", 8);
    }
    NavBakeReport damaged = bakeIn(false);
    EXPECT_TRUE(damaged.ok);
    EXPECT_FALSE(damaged.fromCache);
    std::filesystem::remove_all(dir);
}

TEST(NavCache, ShippedMeshIsLoadedFirstAndChangedGeometryBuildsIntoTheCacheOnly) {
    log::setQuiet(true);
    auto shipped = freshDir(), cache = freshDir();
    auto files = [](const std::filesystem::path& dir) {
        auto it = std::filesystem::directory_iterator(dir);
        return std::distance(begin(it), end(it));
    };
    // The folder for new meshes is a parameter: the first call passes the shipped folder itself,
    // so that the bake writes its file there.
    auto bakeIn = [&](const std::filesystem::path& cacheDir, bool moveWall) {
        World world;
        Physics physics(world);
        Navigation navigation(world, cacheDir);
        navigation.setShippedMeshes(shipped);
        buildYard(world);
        if (moveWall) world.findObject("Wall")->setPosition(vec3(3, 1, 0));
        return navigation.bake();
    };
    ASSERT_TRUE(bakeIn(shipped, false).ok);  // the shipped folder, as the assets hold it

    EXPECT_TRUE(bakeIn(cache, false).fromCache);
    EXPECT_EQ(files(cache), 0) << "a shipped mesh is not copied into the cache";
    // With the wall at x = 3 the shipped mesh no longer fits, so a new one is built. The cache
    // goes from 0 files to 1 and the shipped folder stays at 1.
    EXPECT_FALSE(bakeIn(cache, true).fromCache);
    EXPECT_EQ(files(cache), 1);
    EXPECT_EQ(files(shipped), 1) << "the shipped folder is never written";
    std::filesystem::remove_all(shipped);
    std::filesystem::remove_all(cache);
}

TEST(NavScene, ReplacedSceneryBuildsANewMesh) {
    log::setQuiet(true);
    World world;
    Physics physics(world);
    Navigation navigation(world);
    // Reaches 5 units each way from the origin, so a point at (40, 0, 40) has no ground near it
    // until the second box is there.
    Object& ground = box(world, "Ground", vec3(0, -0.5f, 0), vec3(10, 1, 10));
    Object& walker = world.createObject("Walker");
    walker.addComponent<NavAgent>().setDestination(vec3(3, 0, 3));
    // Nothing calls bake() here: the mesh has to come from running the world with a walker in it.
    world.frame(0.02);
    ASSERT_TRUE(navigation.nearestPoint(vec3(3, 0, 3)));
    EXPECT_FALSE(navigation.nearestPoint(vec3(40, 0, 40)));

    world.destroy(ground);
    box(world, "Far", vec3(40, -0.5f, 40), vec3(10, 1, 10));
    world.frame(0.02);
    world.frame(0.02);
    EXPECT_TRUE(navigation.nearestPoint(vec3(40, 0, 40)));
}

}  // namespace
}  // namespace fd::test
