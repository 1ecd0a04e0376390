// Getting into the car behind the fade and out of it again at the end of a drive.
#include "characters/walk.h"
#include "level/Checkpoint.h"
#include "level/GetPlayer.h"
#include "support/play_scene.h"
#include "world/OutOfCar.h"

namespace fd::test {
namespace {

// Plays one level and checks what boarding and leaving the car do to the view, the controls, the
// family and the car's body. EnterInCar only starts a timed sequence, so the tests run the clock
// past one second before expecting the driving state. Leaving and checkpoints work through trigger
// volumes instead: a test moves the car or the father into one and lets physics steps report the
// contact. The two paths meet in temp on playerCar, where a checkpoint can leave an object for the
// next boarding to show.
class Car : public PlayScene {
  protected:
    // Also the index of the one checkpoint that boarding is expected to light.
    static constexpr int kLevel = 5;
    void SetUp() override {
        play(kLevel);
        placeFather({27.0f, 0.0f, 0.0f});
        // Both children set off here so that boarding has a walk to stop.
        for (Object* child : {gm->Son.get(), gm->Daughter.get()}) {
            child->getComponent<game::NavMeshTest>()->Destination = outPosition;
            game::startWalking(*child, *gm);
        }
        step();
    }

    Rigidbody& body() { return *car->getComponent<Rigidbody>(); }
    // One active object is enough for true, so a false result means the whole group is hidden,
    // while a true one does not prove that all of it shows. An empty group counts as hidden.
    bool controlsShown(const std::vector<Ref<Object>>& group) {
        for (auto& o : group)
            if (o->activeInHierarchy()) return true;
        return false;
    }
    // Either component still enabled counts as walking, so expecting false requires both to be
    // off.
    bool walking(const Ref<Object>& child) {
        return child->getComponent<NavAgent>()->enabled() ||
               child->getComponent<game::NavMeshTest>()->enabled();
    }
};

TEST_F(Car, BoardingSwapsViewAndControlsBehindTheFadeAndWakesTheCar) {
    Object& handed = panel("HandedCheckpoint");
    playerCar->temp = &handed;
    // A level's own boarding volume, marked as the next goal.
    Object& door = world.createObject("CarDoor");
    door.addComponent<game::GetPlayer>();
    auto& doorMarker = door.addComponent<MinimapMarker>();
    // Both are switched on first, so finding them off later is the work of boarding.
    sitPlayer->setActive(true);
    gm->CarInButton->setActive(true);
    playerCar->EnterInCar();
    EXPECT_EQ(car->tag(), "Player");
    EXPECT_FALSE(sitPlayer->getComponent<MinimapMarker>()->enabled());
    EXPECT_FALSE(doorMarker.enabled()) << "the car is reached: no longer the goal";

    // The first second: no controls of either kind, the fade rising over the on-foot view.
    run(0.95);
    EXPECT_FALSE(controlsShown(gm->CharacterGUI));
    EXPECT_FALSE(controlsShown(gm->CarGUI));
    EXPECT_FALSE(minimapShown());
    EXPECT_TRUE(shown(gm->MainCamera));
    EXPECT_TRUE(body().isKinematic());

    // Brings the total to 1.05 seconds; with the checks at 0.95 this pins the switch to a window
    // of a tenth of a second.
    run(0.1);
    EXPECT_GT(alpha(gm->f_Image), 0.99f) << "the cameras switch under the full fade";
    EXPECT_FALSE(shown(gm->MainCamera));
    EXPECT_TRUE(shown(gm->CarCamera));
    EXPECT_TRUE(controlsShown(gm->CarGUI));
    EXPECT_TRUE(gm->DrivingCanvas->enabled());
    EXPECT_TRUE(minimapShown());
    EXPECT_EQ(followed(), car);
    EXPECT_TRUE(car->getComponent<CarController>()->enabled());
    EXPECT_FALSE(body().isKinematic());
    EXPECT_FLOAT_EQ(body().drag(), game::PlayerCar::kDrivingDrag);
    for (const Ref<Object>& member : {gm->Son, gm->Father, gm->Daughter, gm->Mother})
        EXPECT_FALSE(member->activeSelf()) << member->name();
    EXPECT_FALSE(walking(gm->Son));
    EXPECT_FALSE(walking(gm->Daughter));
    EXPECT_FALSE(sitPlayer->activeSelf());
    EXPECT_FALSE(gm->CarInButton->activeSelf());
    for (int level = 0; level < 40; ++level)
        EXPECT_EQ(carCheckpoints[level]->activeSelf(), level == kLevel) << level;
    EXPECT_TRUE(handed.activeSelf());
}

TEST_F(Car, BoardingInALevelBeyondTheCheckpointsLightsNoneAndStillDrives) {
    // Leaves entries 0 to 4, so level 5 falls just past the end.
    playerCar->Checkpoints.resize(kLevel);
    playerCar->EnterInCar();
    run(1.05);
    EXPECT_TRUE(logs.contains("Checkpoints has no entry 5"));
    for (Object* checkpoint : carCheckpoints)
        EXPECT_FALSE(checkpoint->activeSelf());
    EXPECT_TRUE(shown(gm->CarCamera));
    EXPECT_FALSE(body().isKinematic());
}

TEST_F(Car, DrivingIntoTheEndVolumeParksTheCarAndPutsTheFatherOut) {
    playerCar->EnterInCar();
    // Long enough to be driving already, so the parked state checked below comes from the end
    // volume.
    run(1.5);
    Object& next = panel("NextStep");
    Object& end = volume("DriveEnd", {60.0f, 1.0f, 0.0f}, {6.0f, 2.0f, 6.0f});
    end.addComponent<game::OutOfCar>().Next = &next;
    enter(end);
    // A Ref can be tested after its object is gone, which the plain reference cannot.
    Ref<Object> endVolume = end;
    step();

    car->setPosition({60.0f, 0.05f, 0.0f});
    physicsSteps(2);
    EXPECT_TRUE(next.activeSelf());
    EXPECT_TRUE(body().isKinematic());
    EXPECT_FLOAT_EQ(body().drag(), game::PlayerCar::kParkedDrag);
    EXPECT_TRUE(shown(gm->MainCamera));
    EXPECT_FALSE(shown(gm->CarCamera));
    EXPECT_TRUE(father->activeInHierarchy());
    EXPECT_EQ(father->position(), outPosition->position());
    EXPECT_NEAR(angleBetween(father->forward(), outPosition->forward()), 0.0f, 0.5f);
    EXPECT_EQ(followed(), father);
    EXPECT_TRUE(controlsShown(gm->CharacterGUI));
    EXPECT_FALSE(gm->DrivingCanvas->enabled());
    EXPECT_EQ(car->tag(), "Player") << "the car keeps the player's tag after the drive";
    // Parking rests on the kinematic body and the drag; the controller stays on.
    EXPECT_TRUE(car->getComponent<CarController>()->enabled());
    step();
    EXPECT_FALSE(endVolume) << "the end volume works once";
}

TEST_F(Car, FatherWalkingIntoTheEndVolumeIsPutAtTheOutPosition) {
    Object& end = volume("DriveEnd", {0.0f, 1.0f, 40.0f}, {4.0f, 2.0f, 4.0f});
    // Next is not assigned here, and nobody has boarded.
    end.addComponent<game::OutOfCar>();
    enter(end);
    step();
    placeFather({0.0f, 0.0f, 40.0f});
    physicsSteps(2);
    EXPECT_EQ(father->position(), outPosition->position());
}

TEST_F(Car, CheckpointRevealsTheNextOneNowOrHandsItToTheCar) {
    // The false case runs first, while temp is still empty, because it expects nullptr there.
    for (bool noPoint : {false, true}) {
        SCOPED_TRACE(noPoint ? "handed to the car" : "shown now");
        Object& next = panel("Next");
        Object& lit = panel("Lit");
        Object& dimmed = make("Dimmed");
        Object& o = volume("Checkpoint", {0.0f, 1.0f, -20.0f});
        auto& checkpoint = o.addComponent<game::Checkpoint>();
        checkpoint.nextCheckpoint = &next;
        checkpoint.NoPoint = noPoint;
        checkpoint.EnableObjects = {&lit};
        checkpoint.DisableObject = {&dimmed};
        enter(o);
        Ref<Object> reached = o;
        step();

        placeFather({0.0f, 0.0f, -20.0f});
        physicsSteps(2);
        EXPECT_FALSE(reached) << "a reached checkpoint is removed";
        EXPECT_TRUE(lit.activeSelf());
        EXPECT_FALSE(dimmed.activeSelf());
        EXPECT_EQ(next.activeSelf(), !noPoint);
        EXPECT_EQ(playerCar->temp.get(), noPoint ? &next : nullptr);
        if (noPoint) {
            playerCar->EnterInCar();
            run(1.05);
            EXPECT_TRUE(next.activeSelf()) << "lit at the next boarding";
        }
        // Moves him off the spot where the next pass creates its checkpoint, so that he enters it
        // only when placed there.
        placeFather({27.0f, 0.0f, 0.0f});
        physicsSteps();
    }
}

}  // namespace
}  // namespace fd::test
