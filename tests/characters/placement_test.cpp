// Putting characters and props in place: placed and sent walking when the placing component
// starts, pinned every frame, moved along their own axes.
#include <glm/geometric.hpp>

#include "characters/InitiatePosition.h"
#include "characters/KeepMyPosition.h"
#include "characters/TakePosition.h"
#include "characters/TargetMove.h"
#include "characters/walk.h"
#include "characters_fixture.h"

namespace fd::test {
namespace {

using game::InitiatePosition;
using game::KeepMyPosition;
using game::NavMeshTest;
using game::TakePosition;
using game::TargetMove;

// Puts a spot carrying one component into a small navigable world, steps the engine, and checks
// where the object that component drives ends up. The fixture constructor builds the ground,
// navigation and a level 0 game manager first. The placer helper then fills the component's fields
// before the spot enters, so the component starts fully configured. After that the tests advance
// time and read the result from the driven object's position, active state, walker and agent.
class PlacementTest : public CharactersTest {
  protected:
    PlacementTest() {
        ground();
        withNavigation();
        manager(0);
    }
    // A spot carrying a placing component of type C, configured by `setUp` before it starts.
    template <class C, class F>
    C& placer(vec3 at, float yaw, F setUp) {
        // The spot stays detached while it gets its pose and component; entering comes last, so
        // the component starts with both in place.
        Object& o = detached(std::string("Spot"));
        o.setPosition(at);
        o.setEulerAngles({0.0f, yaw, 0.0f});
        C& c = o.addComponent<C>();
        setUp(c);
        enter(o);
        return c;
    }
    // The object must carry a NavMeshTest, because getComponent gives null for a component that is
    // not there.
    static bool walking(const Object& o) { return o.getComponent<NavMeshTest>()->enabled(); }
};

TEST_F(PlacementTest, InitiatePositionPlacesAndSendsWalking) {
    Object& son = walker(vec3(0.0f));
    // Starting inactive makes the activeSelf check below show that the component switched him on.
    son.setActive(false);
    Object& target = marker(vec3(6.0f, 0.0f, 0.0f));
    placer<InitiatePosition>(vec3(-3.0f, 0.0f, 2.0f), 90.0f, [&](InitiatePosition& p) {
        p.Initiate = true;
        p.Player = &son;
        p.Navigation = true;
        p.Destination = &target;
    });
    step();
    EXPECT_TRUE(son.activeSelf());
    EXPECT_TRUE(walking(son));
    // He may already have begun to walk within the step, so a small drift is allowed. Left at the
    // origin he would be about 3.6 units away and fail.
    EXPECT_LT(glm::distance(son.position(), vec3(-3.0f, 0.0f, 2.0f)), 0.2f);
    EXPECT_NEAR(son.eulerAngles().y, 90.0f, 5.0f)
        << "placed facing the spot's way, then turning to walk";
}

TEST_F(PlacementTest, InitiatePositionWithOnlyNavigationWalksFromWhereTheCharacterStands) {
    Object& son = walker(vec3(1.0f, 0.0f, 1.0f));
    Object& target = marker(vec3(6.0f, 0.0f, 1.0f));
    // Initiate is left at its default, so the spot's pose must not be used. It lies about 8.5
    // units from the son, far outside the 0.2 allowed below.
    placer<InitiatePosition>(vec3(-5.0f, 0.0f, -5.0f), 0.0f, [&](InitiatePosition& p) {
        p.Player = &son;
        p.Navigation = true;
        p.Destination = &target;
    });
    step();
    EXPECT_LT(glm::distance(son.position(), vec3(1.0f, 0.0f, 1.0f)), 0.2f);
    EXPECT_TRUE(walking(son));
    EXPECT_EQ(son.getComponent<NavMeshTest>()->Destination.get(), &target);
}

TEST_F(PlacementTest, TakePositionWalksOnAtItsSpeedOrKeepsTheAgentsOwn) {
    // A speed of 0 means the agent keeps its own 3.5, while 5 must replace it. Both rounds run in
    // the same world, with a new son, target and spot in each.
    for (float speed : {0.0f, 5.0f}) {
        SCOPED_TRACE(speed);
        Object& son = walker(vec3(0.0f));
        Object& target = marker(vec3(8.0f, 0.0f, 0.0f));
        TakePosition& take =
            placer<TakePosition>(vec3(-2.0f, 0.0f, 0.0f), 0.0f, [&](TakePosition& p) {
                p.Obj = &son;
                p.meshOn = true;
                p.Destination = &target;
                p.NavMeshSpeed = speed;
            });
        // The spot is fetched while the component still exists; it removes itself during the step,
        // and the take reference must not be used after that.
        Object& spot = take.object();
        step();
        EXPECT_TRUE(walking(son));
        EXPECT_FLOAT_EQ(son.getComponent<NavAgent>()->speed(), speed > 0 ? speed : 3.5f);
        EXPECT_EQ(spot.getComponent<TakePosition>(), nullptr) << "it removes itself";
        // Once gone, a second activation places nothing.
        son.setPosition(vec3(3.0f, 0.0f, 3.0f));
        spot.setActive(false);
        spot.setActive(true);
        step();
        // From (3, 0, 3) to the spot at (-2, 0, 0) is about 5.8 units, so one step of walking
        // keeps him well beyond 2, while a second placement would bring him close to 0.
        EXPECT_GT(glm::distance(son.position(), spot.position()), 2.0f);
    }
}

TEST_F(PlacementTest, TakePositionWithoutMeshStopsAWalkerOrOnlyPlacesAProp) {
    Object& son = walker(vec3(0.0f));
    Object& target = marker(vec3(8.0f, 0.0f, 0.0f));
    // He is sent walking first so that there is a running walker and agent for the component to
    // switch off.
    game::sendWalking(son, &target, *world.findByType<GameManager>());
    Object& prop = world.createObject("Toy");
    prop.setActive(false);
    placer<TakePosition>(vec3(-4.0f, 0.0f, 0.0f), 180.0f, [&](TakePosition& p) { p.Obj = &son; });
    placer<TakePosition>(vec3(4.0f, 0.0f, 4.0f), 0.0f, [&](TakePosition& p) { p.Obj = &prop; });
    step(5);
    EXPECT_FALSE(walking(son));
    EXPECT_FALSE(son.getComponent<NavAgent>()->enabled());
    EXPECT_LT(glm::distance(son.position(), vec3(-4.0f, 0.0f, 0.0f)), 0.2f);
    EXPECT_TRUE(prop.activeSelf());
    EXPECT_EQ(prop.position(), vec3(4.0f, 0.0f, 4.0f));
    // The prop has neither walker nor agent, and placing it must not be reported as an error for
    // that.
    EXPECT_EQ(logs.count(log::Level::Error), 0);
}

// The pinned object ends each frame at the pin, even while a walker steers it elsewhere.
TEST_F(PlacementTest, KeepMyPositionWinsOverOtherMoves) {
    Object& son = walker(vec3(0.0f));
    Object& target = marker(vec3(8.0f, 0.0f, 0.0f));
    game::sendWalking(son, &target, *world.findByType<GameManager>());
    KeepMyPosition& pin = placer<KeepMyPosition>(vec3(-2.0f, 0.0f, 3.0f), 45.0f,
                                                 [&](KeepMyPosition& k) { k.Obj = &son; });
    for (int frame = 0; frame < 30; ++frame) {
        // The pin moves too, by 0.1 a frame from x = -2 to x = 0.9 in the last one, so following
        // is tested as well as holding.
        pin.object().setPosition(vec3(-2.0f + 0.1f * frame, 0.0f, 3.0f));
        step();
        // The comparison is exact, so the pin's write has to come after the agent's move within
        // the frame.
        EXPECT_EQ(son.position(), pin.object().position());
    }
    EXPECT_NEAR(son.eulerAngles().y, 45.0f, 0.5f);
}

TEST_F(PlacementTest, TargetMoveMovesAlongItsOwnAxes) {
    struct Case {
        const char* name;
        float forward, back, right, left, up, down;
        vec3 tilt;
        vec3 local;  // expected move per second: right, up, forward of its own axes
    };
    // The expected move is the difference within each pair: the last case gives right 0.5 - 2 =
    // -1.5, up 0 - 1 = -1 and forward 3 - 1 = 2.
    const std::vector<Case> cases = {
        {"forward and back cancel", 2, 2, 0, 0, 0, 0, vec3(0.0f), vec3(0.0f)},
        {"rises along its tilted up", 0, 0, 0, 0, 1, 0, vec3(30.0f, 0.0f, 20.0f),
         vec3(0.0f, 1.0f, 0.0f)},
        {"net of every pair", 3, 1, 0.5f, 2, 0, 1, vec3(0.0f, 60.0f, 0.0f),
         vec3(-1.5f, -1.0f, 2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object& o = detached("Toy Car");
        o.setEulerAngles(c.tilt);
        auto& move = o.addComponent<TargetMove>();
        move.forwardSpeed = c.forward;
        move.backSpeed = c.back;
        move.rightSpeed = c.right;
        move.leftSpeed = c.left;
        move.upSpeed = c.up;
        move.downSpeed = c.down;
        enter(o);
        step();
        // The start is taken after one step, which keeps the start-up frame out of the measured
        // second.
        vec3 from = o.position();
        run(1.0);
        // The local move is turned into world space through the object's own axes, so moving along
        // the world axes would fail the tilted cases.
        vec3 expected = o.right() * c.local.x + o.up() * c.local.y + o.forward() * c.local.z;
        EXPECT_LT(glm::distance(o.position() - from, expected), 0.02f);
        world.destroy(o);
    }
}

}  // namespace
}  // namespace fd::test
