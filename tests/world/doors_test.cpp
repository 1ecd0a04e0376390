// Room doors, the front door and the shutter on real trigger volumes, with the father walked
// through by his walk animation; a door leaf is not drawn while it hides him from the camera.
#include "dialogue/CameraMoveRight.h"
#include "support/play_scene.h"
#include "world/InsideDoor.h"
#include "world/MainDoor.h"
#include "world/OutsideDoor.h"
#include "world/SeeThroughWhenBlocking.h"
#include "world/ShutterTrigger.h"

namespace fd::test {
namespace {

using game::InsideDoor;
using game::OutsideDoor;

class Doors : public PlayScene {
  protected:
    void SetUp() override { play(3); }

    Animator* doorAnimator = nullptr;
    Object* shown = nullptr;   // in the door's Enables
    Object* hidden = nullptr;  // in the door's Disables
    Object* facing = nullptr;  // ObjPosition

    // A room door at z = 5 whose pass faces the father along +x.
    template <class Door>
    Door& roomDoor(const char* openParameter) {
        Object& leaf = make("DoorLeaf");
        doorAnimator = &leaf.addComponent<Animator>();
        doorAnimator->setController(switchController({openParameter}));
        shown = &panel("Shown");
        hidden = &make("Hidden");
        facing = &make("Facing");
        facing->setEulerAngles({0.0f, 90.0f, 0.0f});
        Object& o = volume("Door", {0.0f, 1.0f, 5.0f}, {2.0f, 2.0f, 1.0f});
        Door& door = o.addComponent<Door>();
        door.DoorAnim = doorAnimator;
        door.ObjPosition = facing;
        door.Enables = {shown};
        door.Disables = {hidden};
        enter(o);
        step();
        return door;
    }
    bool volumeOn(Component& door) { return door.getComponent<BoxCollider>()->enabled(); }
    // Puts the father into the door's volume, from behind its facing, and runs physics steps
    // until the door reacts.
    void walkIntoDoor(const char* openParameter) {
        placeFather({-0.4f, 0.0f, 4.2f});
        for (int i = 0; i < 5 && !doorAnimator->getBool(openParameter); ++i)
            physicsSteps();
        ASSERT_TRUE(doorAnimator->getBool(openParameter));
    }
};

// A doorway holds a door each way: a door takes only a father who comes from behind its facing.
TEST_F(Doors, ARoomDoorLeavesAFatherComingTheOtherWayToTheOtherDoor) {
    roomDoor<InsideDoor>("openIn");
    placeFather({3.0f, 0.0f, 5.0f});
    physicsSteps();
    placeFather({0.6f, 0.0f, 5.0f});  // into the volume from the side it leads to
    physicsSteps(5);
    EXPECT_FALSE(doorAnimator->getBool("openIn"));
    EXPECT_TRUE(onFoot());
}

TEST_F(Doors, RoomDoorWalksTheFatherThroughAndGivesControlBackAfterTwoSeconds) {
    auto& door = roomDoor<InsideDoor>("openIn");
    walkIntoDoor("openIn");
    double entered = world.time().now();
    Animator* walk = father->getComponent<Animator>();
    EXPECT_EQ(door.Player.get(), father);
    EXPECT_FALSE(volumeOn(door));
    EXPECT_FALSE(anyOnFoot());
    EXPECT_TRUE(walk->getBool("walk"));
    EXPECT_TRUE(walk->applyRootMotion());
    EXPECT_NEAR(angleBetween(father->forward(), facing->forward()), 0.0f, 0.5f);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());

    vec3 from = father->position();
    run(1.9);
    EXPECT_FALSE(anyOnFoot()) << "control comes back only at the end of the pass";
    secondsUntil([&] { return onFoot(); }, 1.0);
    EXPECT_NEAR(world.time().now() - entered, 2.0, 0.04);
    // The walk carried him along the door's facing for the first 1.5 seconds.
    vec3 moved = father->position() - from;
    EXPECT_NEAR(moved.x, 1.5f * kWalkRootSpeed, 0.3f);
    EXPECT_NEAR(moved.z, 0.0f, 0.1f);
    EXPECT_FALSE(walk->getBool("walk"));
    EXPECT_FALSE(walk->applyRootMotion());
    EXPECT_FALSE(doorAnimator->getBool("openIn"));
    EXPECT_TRUE(volumeOn(door));
}

TEST_F(Doors, PlayerBodyTheMinimapDoesNotFollowIsWalkedThroughButSwitchesNothing) {
    roomDoor<InsideDoor>("openIn");
    gm->Map->getComponent<Minimap>()->setTarget(car);
    walkIntoDoor("openIn");
    EXPECT_FALSE(anyOnFoot());
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
    run(2.1);
    EXPECT_TRUE(onFoot());
}

TEST_F(Doors, OutsideDoorOpensForScriptedBodiesForTheirOwnTimesAndInsideDoorDoesNot) {
    struct Case {
        const char* tag;
        bool outside;
        bool opens;
        double openSeconds;
    };
    for (Case c : {Case{"TCam", true, true, 2.0}, Case{"OtherPlayers", true, true, 3.0},
                   Case{"TCam", false, false, 0.0}, Case{"OtherPlayers", false, false, 0.0},
                   Case{"Untagged", true, false, 0.0}}) {
        SCOPED_TRACE(std::string(c.tag) +
                     (c.outside ? " at an outside door" : " at an inside door"));
        const char* parameter = c.outside ? "openOut" : "openIn";
        Component& door = c.outside ? static_cast<Component&>(roomDoor<OutsideDoor>("openOut"))
                                    : roomDoor<InsideDoor>("openIn");
        Object& body = taggedBody("Body", c.tag);
        body.setPosition({0.0f, 1.0f, 5.0f});
        for (int i = 0; i < 3 && !doorAnimator->getBool(parameter); ++i)
            physicsSteps();
        EXPECT_EQ(doorAnimator->getBool(parameter), c.opens);
        EXPECT_TRUE(onFoot());
        if (c.opens) {
            double opened = secondsUntil([&] { return !doorAnimator->getBool(parameter); }, 5.0);
            EXPECT_NEAR(opened, c.openSeconds, 0.04);
        }
        EXPECT_TRUE(volumeOn(door));
        world.destroy(door.object());
        world.destroy(body);
        step();
    }
}

TEST_F(Doors, FrontDoorStaysOpenWhileAnyoneIsInsideAndSwitchesObjectsForTheFather) {
    Object& houseDoor = make("HouseDoor");
    auto& animator = houseDoor.addComponent<Animator>();
    animator.setController(switchController({"open"}));
    Object& inside = panel("Inside");
    Object& outside = make("Outside");
    Object& o = volume("FrontDoor", {0.0f, 1.0f, 10.0f}, {4.0f, 2.0f, 4.0f});
    auto& frontDoor = o.addComponent<game::MainDoor>();
    frontDoor.HouseDoor = &houseDoor;
    frontDoor.Obj_Enables = {&inside};
    frontDoor.Obj_Disables = {&outside};
    enter(o);
    Object& member = taggedBody("Son", "OtherPlayers");
    step();

    member.setPosition({1.0f, 1.0f, 10.0f});
    physicsSteps(2);
    EXPECT_TRUE(animator.getBool("open"));
    EXPECT_FALSE(inside.activeSelf()) << "a family member switches no objects";

    placeFather({-1.0f, 0.0f, 10.0f});
    physicsSteps(2);
    EXPECT_TRUE(inside.activeSelf());
    EXPECT_FALSE(outside.activeSelf());

    // The father leaves while the member is still inside: the member keeps it open.
    placeFather({-1.0f, 0.0f, 30.0f});
    physicsSteps(2);
    EXPECT_TRUE(animator.getBool("open"));
    member.setPosition({0.0f, 50.0f, -50.0f});
    physicsSteps(2);
    EXPECT_FALSE(animator.getBool("open")) << "the member's leaving closes it";

    placeFather({-1.0f, 0.0f, 10.0f});
    physicsSteps(2);
    EXPECT_TRUE(animator.getBool("open"));
    placeFather({-1.0f, 0.0f, 30.0f});
    physicsSteps(2);
    EXPECT_FALSE(animator.getBool("open")) << "the father's leaving closes it";
}

TEST_F(Doors, ShutterIsUpOnlyWhileTheFatherStandsUnderIt) {
    Object& shutter = make("Shutter");
    auto& animator = shutter.addComponent<Animator>();
    animator.setController(switchController({"up"}));
    Object& o = volume("ShutterVolume", {0.0f, 1.0f, -10.0f}, {3.0f, 2.0f, 3.0f});
    o.addComponent<game::ShutterTrigger>().Shutter = &shutter;
    enter(o);
    Object& member = taggedBody("Daughter", "OtherPlayers");
    step();

    member.setPosition({0.0f, 1.0f, -10.0f});
    physicsSteps(2);
    EXPECT_FALSE(animator.getBool("up"));
    placeFather({0.0f, 0.0f, -10.0f});
    physicsSteps(2);
    EXPECT_TRUE(animator.getBool("up"));
    placeFather({0.0f, 0.0f, 30.0f});
    physicsSteps(2);
    EXPECT_FALSE(animator.getBool("up"));
}

// A leaf is left out of the picture only while it stands between the camera on screen and
// the father, or in a held conversation view whoever talks with him: moved aside it is drawn
// again, the success view filming him from the other side is not hidden from by it, and a
// member who is not talking is not hidden from by it.
TEST_F(Doors, ALeafIsNotDrawnWhileItStandsBetweenTheCameraAndWhomItFilms) {
    placeFather({0.0f, 0.0f, 0.0f});
    Object& daughter = *gm->Daughter;
    daughter.setPosition({4.0f, 0.0f, 0.0f});
    game::Dialogues herLine;
    herLine.OtherPerson = &daughter;
    zones[3]->talk.assign(1, {});
    zones[3]->talk[0].chatNum = {herLine};
    gm->MainCamera->setPosition({0.0f, 1.5f, -4.0f});
    auto& talkView = gm->MainCamera->addComponent<game::CameraMoveRight>();
    talkView.Once = true;  // held where it stands, without a swing
    gm->SuccessCam->setPosition({0.0f, 1.5f, 4.0f});
    Object& leaf = make("Leaf");
    auto& sight = leaf.addComponent<BoxCollider>();
    sight.setSightOnly(true);
    sight.setCenter({0.0f, 1.25f, 0.0f});
    sight.setSize({1.7f, 2.5f, 0.06f});
    auto& look = leaf.addComponent<MeshRenderer>();
    leaf.addComponent<game::SeeThroughWhenBlocking>();
    enter(leaf);
    struct Case {
        const char* where;
        vec3 leafAt;
        bool successView;
        bool talkHeld;
        bool drawn;
    };
    const Case cases[] = {
        {"between the follow camera and him", {0.0f, 0.0f, -2.0f}, false, false, false},
        {"moved aside", {3.0f, 0.0f, -2.0f}, false, false, true},
        {"back in the way", {0.0f, 0.0f, -2.0f}, false, false, false},
        {"behind him, seen from the success view", {0.0f, 0.0f, -2.0f}, true, false, true},
        {"before the daughter in play", {2.0f, 0.0f, -2.0f}, false, false, true},
        {"before the daughter as she talks", {2.0f, 0.0f, -2.0f}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        leaf.setPosition(c.leafAt);
        gm->SuccessCam->setActive(c.successView);
        talkView.hold = c.talkHeld;
        physicsSteps(2);
        step();
        EXPECT_EQ(look.enabled(), c.drawn);
    }
}

}  // namespace
}  // namespace fd::test
