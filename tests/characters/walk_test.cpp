// The walker and the walk hand-off, on a real navigation mesh.
#include <glm/geometric.hpp>

#include "characters/walk.h"
#include "characters_fixture.h"

namespace fd::test {
namespace {

using game::NavMeshTest;

// Sends characters off with sendWalking and follows them frame by frame until they arrive, are
// stopped, or the time is up. The fixture provides the ground and navigation, while each test
// makes its own game manager, because the level number affects gait and speed. A walk shows in
// three places, the walker, the agent and the animator's walk and run flags, and a stop has to be
// seen in all of them.
class WalkTest : public CharactersTest {
  protected:
    WalkTest() {
        ground();
        withNavigation();
    }
    // Runs until the walker stops or `seconds` pass; returns the seconds it took.
    double walkUntilStopped(const NavMeshTest& walker, double seconds) {
        double t = 0.0;
        // The time limit ends the loop for a walker that never arrives, so a caller must check
        // enabled afterwards to tell arrival from running out of time.
        while (walker.enabled() && t < seconds) {
            step();
            t += kFrame;
        }
        return t;
    }
};

TEST_F(WalkTest, WalkerWalksToItsDestinationAndStopsWithinOneUnit) {
    GameManager& gm = manager(0);
    Object& son = walker(vec3(0.0f));
    Object& target = marker(vec3(8.0f, 0.0f, 4.0f));
    auto& walker = *son.getComponent<NavMeshTest>();
    game::sendWalking(son, &target, gm);
    step(10);
    EXPECT_TRUE(param(son, "walk"));
    EXPECT_FALSE(param(son, "run"));

    walkUntilStopped(walker, 10.0);
    EXPECT_FALSE(walker.enabled());
    EXPECT_FALSE(son.getComponent<NavAgent>()->enabled());
    EXPECT_FALSE(param(son, "walk"));
    EXPECT_LE(glm::distance(son.position(), target.position()), 1.0f);
    // The walker's own distance field is checked beside the measured one, so both must agree on
    // the one-unit limit.
    EXPECT_LE(walker.distance, 1.0f);
}

TEST_F(WalkTest, DestinationWithinOneUnitStopsInTheFirstFrame) {
    GameManager& gm = manager(0);
    Object& son = walker(vec3(0.0f));
    // At 0.8 units he is already inside the stopping range, so a single frame must leave no gait
    // flag on.
    Object& target = marker(vec3(0.8f, 0.0f, 0.0f));
    game::sendWalking(son, &target, gm);
    step();
    EXPECT_FALSE(son.getComponent<NavMeshTest>()->enabled());
    EXPECT_FALSE(son.getComponent<NavAgent>()->enabled());
    EXPECT_FALSE(param(son, "walk"));
    EXPECT_FALSE(param(son, "run"));
}

// What one level should give: shown and hidden are the animator flags expected on and off, and
// agentSpeed is in units per second.
struct LevelCase {
    int level;
    const char* shown;
    const char* hidden;
    float agentSpeed;
};

class WalkInLevel : public WalkTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(WalkInLevel, ShowsItsGaitAndSpeed) {
    GameManager& gm = manager(GetParam().level);
    Object& son = walker(vec3(0.0f));
    Object& target = marker(vec3(12.0f, 0.0f, 0.0f));
    game::sendWalking(son, &target, gm);
    step(3);
    vec3 from = son.position();
    run(1.0);
    EXPECT_TRUE(param(son, GetParam().shown));
    EXPECT_FALSE(param(son, GetParam().hidden));
    EXPECT_FLOAT_EQ(son.getComponent<NavAgent>()->speed(), GetParam().agentSpeed);
    // The tolerance leaves room for gaining speed: at 3.5 the distance may be 2.9 to 4.1. It
    // cannot tell 3.0 from 3.5, which the exact speed check above does.
    EXPECT_NEAR(glm::distance(son.position(), from), GetParam().agentSpeed, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Levels, WalkInLevel,
                         ::testing::Values(LevelCase{0, "walk", "run", 3.5f},
                                           LevelCase{17, "walk", "run", 3.0f},
                                           LevelCase{20, "run", "walk", 3.5f}),
                         [](const auto& info) {
                             // Names the cases Level0, Level17 and Level20. Test names must be
                             // unique, so a level can be listed only once.
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(WalkTest, AMovingDestinationIsFollowedAndADogNeverStops) {
    GameManager& gm = manager(0);
    Object& dog = walker(vec3(0.0f), "Dog");
    auto& walker = *dog.getComponent<NavMeshTest>();
    walker.dog = true;
    Object& master = marker(vec3(4.0f, 0.0f, 0.0f));
    game::sendWalking(dog, &master, gm);
    run(3.0);
    master.setPosition(vec3(-6.0f, 0.0f, 5.0f));
    // The dog has had time to reach its master, who then jumps about 11 units away. An ordinary
    // walker would have stopped by then; at 3.5 units a second the dog can cover 17.5 in this
    // time.
    run(5.0);
    EXPECT_TRUE(walker.enabled());
    EXPECT_TRUE(dog.getComponent<NavAgent>()->enabled());
    EXPECT_LT(glm::distance(dog.position(), master.position()), 1.5f);
    EXPECT_FALSE(param(dog, "walk"));  // a dog walker only steers
}

TEST_F(WalkTest, StoppingEarlyClearsTheGait) {
    GameManager& gm = manager(0);
    Object& son = walker(vec3(0.0f));
    Object& target = marker(vec3(15.0f, 0.0f, 0.0f));
    game::sendWalking(son, &target, gm);
    // Fifteen units take over 4 s at 3.5 a second, so after half a second he is still on his way
    // when stopped.
    run(0.5);
    ASSERT_TRUE(param(son, "walk"));
    game::stopWalking(son);
    vec3 stoppedAt = son.position();
    run(1.0);
    EXPECT_FALSE(param(son, "walk"));
    EXPECT_FALSE(son.getComponent<NavMeshTest>()->enabled());
    EXPECT_LT(glm::distance(son.position(), stoppedAt), 0.1f);
}

TEST_F(WalkTest, ACharacterWithoutAWalkerIsReportedAndLeftStanding) {
    GameManager& gm = manager(0);
    Object& statue = world.createObject("Statue");
    // The statue has no components added, so there is nothing to start, and the error must give
    // its name.
    game::sendWalking(statue, &marker(vec3(5.0f, 0.0f, 0.0f)), gm);
    step();
    EXPECT_TRUE(logs.contains(log::Level::Error, "Statue"));
    EXPECT_EQ(statue.position(), vec3(0.0f));
}

TEST_F(WalkTest, AWalkerWithoutDestinationStopsAndSaysSo) {
    manager(0);
    Object& son = walker(vec3(0.0f));
    // Both are switched on by hand because sendWalking takes a destination, and this test needs a
    // walker running with none.
    son.getComponent<NavAgent>()->setEnabled(true);
    son.getComponent<NavMeshTest>()->setEnabled(true);
    step();
    EXPECT_FALSE(son.getComponent<NavMeshTest>()->enabled());
    EXPECT_TRUE(logs.contains(log::Level::Error, "Destination"));
}

}  // namespace
}  // namespace fd::test
