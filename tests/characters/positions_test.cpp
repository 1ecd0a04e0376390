// Per-level spots for the family: placed or sent walking once, by the record of the level the
// game manager plays, read after the game manager has read the stored level.
#include <glm/geometric.hpp>

#include "characters/Destinations.h"
#include "characters/NavMeshTest.h"
#include "characters/Positions.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "support/spine_scene.h"

namespace fd::test {
namespace {

using game::Destinations;
using game::OtherPos;
using game::OtherPositions;
using game::Positions;

constexpr int kLevel = 2;

class FamilySpotsTest : public SpineTest {
  protected:
    FamilySpotsTest() {
        build(3);
        zone = gm->LevelZones[kLevel].get();
    }
    Object& spot(vec3 at, float yaw = 0.0f) {
        Object& o = make("Spot", zone);
        o.setPosition(at);
        o.setEulerAngles({0.0f, yaw, 0.0f});
        return o;
    }
    // A member that can walk: a navigation agent and a walker, both off.
    void canWalk(const Ref<Object>& member) {
        member->addComponent<Animator>().setController(controllerWith({"Idle"}));
        member->addComponent<NavAgent>().setEnabled(false);
        member->addComponent<game::NavMeshTest>().setEnabled(false);
    }
    void startLevel() {
        prefs.setInt("Level", kLevel);
        enterScene();
        step();
    }
    Object* zone = nullptr;
};

// Each member the record names is activated and placed; the others stay as the scene has them.
// Record 0 would move the son: the level read is the stored one, not the field's default.
TEST_F(FamilySpotsTest, PositionsPlacesOnlyTheMembersTheLevelsRecordNames) {
    gm->Daughter->setActive(false);
    gm->Mother->setActive(false);
    gm->Son->setPosition(vec3(5.0f, 0.0f, 5.0f));
    auto& positions = make("Positions", zone).addComponent<Positions>();
    positions.otherPositions.resize(3);
    positions.otherPositions[0].SonPosition = &spot(vec3(-9.0f, 0.0f, 0.0f));
    positions.otherPositions[kLevel].DaughterPosition = &spot(vec3(2.0f, 0.0f, -3.0f), 270.0f);
    startLevel();
    EXPECT_TRUE(gm->Daughter->activeSelf());
    EXPECT_EQ(gm->Daughter->position(), vec3(2.0f, 0.0f, -3.0f));
    EXPECT_NEAR(glm::dot(gm->Daughter->forward(), vec3(-1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
    EXPECT_EQ(gm->Son->position(), vec3(5.0f, 0.0f, 5.0f));
    EXPECT_FALSE(gm->Mother->activeSelf());
    EXPECT_EQ(logs.count(log::Level::Error), 0);
}

TEST_F(FamilySpotsTest, DestinationsSendsTheNamedMembersWalkingAsOtherPlayers) {
    Object& floor = make("Floor");
    floor.setPosition(vec3(0.0f, -0.5f, 0.0f));
    floor.addComponent<BoxCollider>().setSize(vec3(40.0f, 1.0f, 40.0f));
    canWalk(gm->Son);
    canWalk(gm->Mother);
    gm->Son->setActive(false);
    gm->Mother->setPosition(vec3(1.0f, 0.0f, 0.0f));
    auto& destinations = make("Destinations", zone).addComponent<Destinations>();
    destinations.otherPositions.resize(3);
    Object& far = spot(vec3(8.0f, 0.0f, 0.0f));
    destinations.otherPositions[kLevel].SonPosition = &far;
    destinations.otherPositions[kLevel].MomPosition = &spot(vec3(1.5f, 0.0f, 0.5f));
    prefs.setInt("Level", kLevel);
    enterScene();
    world.service<Navigation>().bake();
    step();
    auto* sonWalker = gm->Son->getComponent<game::NavMeshTest>();
    EXPECT_TRUE(gm->Son->activeSelf());
    EXPECT_EQ(gm->Son->tag(), "OtherPlayers");
    EXPECT_EQ(sonWalker->Destination.get(), &far);
    EXPECT_TRUE(sonWalker->enabled());
    EXPECT_TRUE(gm->Son->getComponent<NavAgent>()->enabled());
    // The mother's place is within a unit: she stops in her first frame.
    step();
    EXPECT_EQ(gm->Mother->tag(), "OtherPlayers");
    EXPECT_FALSE(gm->Mother->getComponent<game::NavMeshTest>()->enabled());
    EXPECT_FALSE(gm->Mother->getComponent<NavAgent>()->enabled());
    EXPECT_EQ(gm->Daughter->tag(), "Untagged");
}

TEST_F(FamilySpotsTest, ARecordListThatStopsShortOfTheLevelIsLoggedAndSkipped) {
    gm->Son->setPosition(vec3(5.0f, 0.0f, 5.0f));
    auto& positions = make("Positions", zone).addComponent<Positions>();
    positions.otherPositions.resize(1);
    positions.otherPositions[0].SonPosition = &spot(vec3(-9.0f, 0.0f, 0.0f));
    startLevel();
    EXPECT_TRUE(logs.contains(log::Level::Error, "otherPositions has no entry 2"));
    EXPECT_EQ(gm->Son->position(), vec3(5.0f, 0.0f, 5.0f));
}

}  // namespace
}  // namespace fd::test
