// The finish volume, the basketball goal, the success camera, the get-in-car volume and the
// volume that takes family members out, on real trigger volumes.
#include "level/GetPlayer.h"
#include "level/HideMe.h"
#include "level/LevelFinisher.h"
#include "level/Success.h"
#include "level/Win_Loose.h"
#include "support/play_scene.h"

namespace fd::test {
namespace {

using game::LevelFinisher;
using game::Win_Loose;

// Drops the height, so that signedAngle about the up axis measures only the turn in the ground
// plane.
vec3 flat(vec3 v) {
    return {v.x, 0.0f, v.z};
}

// Every test here plays level 4 with the father parked at z = -30, well away from the volumes it
// adds around z = -1 to 23. A body therefore counts as entering a volume only once the test moves
// it there and physics steps have run.
class LevelEnd : public PlayScene {
  protected:
    // The place a thrown body returns to, clear of the goal's zones, so that the next throw is a
    // new entry and not a longer stay.
    static constexpr vec3 kAway{0.0f, 50.0f, -50.0f};
    void SetUp() override {
        play(4);
        placeFather({0.0f, 0.0f, -30.0f});
        step();
    }

    // Adds a finish centred on z = 20 and lets one frame pass, with the father still outside. The
    // delay and the car flag are set before the object enters the scene. The returned reference
    // dies with the volume once the finish has been used.
    LevelFinisher& finisher(float delay, bool carFinish = false) {
        Object& o = volume("Finish", {0.0f, 1.0f, 20.0f}, {6.0f, 2.0f, 6.0f});
        auto& finish = o.addComponent<LevelFinisher>();
        finish.WinDelay = delay;
        finish.CarFinish = carFinish;
        enter(o);
        step();
        return finish;
    }
    // Runs physics steps until the father (standing in a volume) is seen there.
    void fatherInto(vec3 at) {
        placeFather(at);
        physicsSteps();
    }
    // One visible object is enough for true, so false means that the whole set is hidden, be it by
    // its own switch or by a parent's.
    bool footControlsShown() const {
        for (auto& o : gm->CharacterGUI)
            if (o->activeInHierarchy()) return true;
        return false;
    }
};

TEST_F(LevelEnd, FinishStartsTheSuccessSequenceAfterItsDelayAndRemovesItself) {
    for (float delay : {0.0f, 1.5f}) {
        SCOPED_TRACE("WinDelay " + std::to_string(delay));
        // Both delays run in one scene, and the first pass ends with the success started and the
        // foot controls gone. Both are put back here, or the second pass would start from the end
        // state it is meant to reach.
        gm->SuccessCam->setActive(false);
        gm->CharacterControlsOn();
        LevelFinisher& finish = finisher(delay);
        // A Ref can be asked after the object's end whether it is still there; the plain reference
        // in finish cannot.
        Ref<Object> volumeObject = finish.object();
        // The ball lies in the middle of the volume before the father comes, so a finish that took
        // any body would start here.
        Object& stranger = taggedBody("Ball", "Ball", {0.0f, 1.0f, 20.0f});
        physicsSteps(2);
        EXPECT_FALSE(successStarted()) << "only the player's body finishes";

        fatherInto({0.0f, 0.0f, 20.0f});
        EXPECT_FALSE(minimapShown());
        if (delay == 0.0f) {
            EXPECT_TRUE(successStarted()) << "a zero delay wins in the frame of the entry";
        } else {
            // For the 1.5 s delay this stops at about 1.4 s, and the next run goes on to about
            // 1.55 s, so the win has to fall between the two.
            run(delay - 0.1);
            EXPECT_FALSE(successStarted());
            EXPECT_TRUE(footControlsShown());
            run(0.15);
            EXPECT_TRUE(successStarted());
        }
        EXPECT_FALSE(footControlsShown());
        step();
        EXPECT_FALSE(volumeObject) << "the finish works once";
        // The next pass builds its finish in the same place, which has to be empty of both bodies
        // by then.
        world.destroy(stranger);
        placeFather({0.0f, 0.0f, -30.0f});
        physicsSteps(2);
    }
}

TEST_F(LevelEnd, FinishReachedByCarBrakesItAndSwitchesTheDrivingControlsOff) {
    playerCar->EnterInCar();
    // The driving controls need time to appear after getting in. Without the check that they are
    // on, finding them off at the end would prove nothing.
    run(1.05);
    ASSERT_TRUE(gm->DrivingCanvas->enabled());
    finisher(1.0f, true);
    car->setPosition({0.0f, 0.05f, 20.0f});
    physicsSteps();
    EXPECT_FLOAT_EQ(car->getComponent<Rigidbody>()->drag(), LevelFinisher::kBrakeDrag);
    EXPECT_FALSE(gm->DrivingCanvas->enabled());
}

TEST_F(LevelEnd, TwoPlayerBodiesReachingTheFinishTogetherEndTheLevelOnce) {
    startAds();
    // Plays one finish and returns the ad events it caused. The second body exists in both runs
    // and differs only in whether it is moved in, so a difference in the lists comes from its
    // entry.
    auto successAds = [&](bool twoBodies) {
        Object& second = taggedBody("SecondPlayerBody", "Player");
        finisher(0.5f);
        // Cleared after the finish is built and before anyone enters it, so that earlier ad calls
        // stay out of the lists.
        bannerKit.clearEvents();
        videoKit.clearEvents();
        placeFather({0.0f, 0.0f, 20.0f});
        // Both bodies are moved before the same physics steps, so neither entry gets a head start.
        if (twoBodies) second.setPosition({1.0f, 1.0f, 20.0f});
        physicsSteps();
        // Up to the success sequence's last ad call, and short of its time stop.
        run(2.7);
        // Banner events come first and video events after them: the comparison keeps the order
        // within each kit, not between the two.
        std::vector<std::string> events = bannerKit.events();
        for (auto& e : videoKit.events())
            events.push_back(e);
        world.time().setScale(1.0f);
        world.destroy(second);
        placeFather({0.0f, 0.0f, -30.0f});
        physicsSteps(2);
        return events;
    };
    std::vector<std::string> once = successAds(false);
    // Two empty lists would be equal too, so the single run must have shown ads.
    ASSERT_FALSE(once.empty());
    EXPECT_EQ(successAds(true), once);
}

TEST_F(LevelEnd, GoalCountsBallsAndTheFifthWinsWhileMissesOnlyShowTheMiss) {
    Object& winImage = panel("WinImage");
    Object& looseImage = panel("LooseImage");
    Object& winObj = make("WinPending");
    Object& looseObj = make("LoosePending");
    Text& count = make("Count").addComponent<Text>();
    // The zones share their images, pending objects and count text, and differ in place and in the
    // two flags. The fields are filled in before the zone enters the scene.
    auto zone = [&](const char* name, vec3 at, bool win, bool loose) -> Win_Loose& {
        Object& o = volume(name, at);
        auto& w = o.addComponent<Win_Loose>();
        w.Win = win;
        w.Loose = loose;
        w.WinImage = &winImage;
        w.LooseImage = &looseImage;
        w.WinObj = &winObj;
        w.LooseObj = &looseObj;
        w.CountText = &count;
        enter(o);
        return w;
    };
    Win_Loose& goal = zone("Hoop", {10.0f, 3.0f, 0.0f}, true, false);
    Win_Loose& missZone = zone("Miss", {-10.0f, 1.0f, 0.0f}, false, true);
    Win_Loose& idle = zone("Neither", {0.0f, 1.0f, 10.0f}, false, false);
    step();
    EXPECT_EQ(count.text(), "0 / 5");
    Object& ball = taggedBody("Ball", "Ball");
    Object& other = taggedBody("Stone", "Untagged");
    // The first steps let the zone see the body, the second ones let it see the body gone. Without
    // leaving, a second throw would be no new entry.
    auto throwInto = [&](Object& body, vec3 at) {
        body.setPosition(at);
        physicsSteps();
        body.setPosition(kAway);
        physicsSteps();
    };

    throwInto(other, {10.0f, 3.0f, 0.0f});
    EXPECT_EQ(goal.winCount, 0) << "only balls count";
    throwInto(ball, {-10.0f, 1.0f, 0.0f});
    EXPECT_TRUE(looseImage.activeSelf());
    EXPECT_FALSE(winObj.activeSelf());
    EXPECT_FALSE(looseObj.activeSelf());
    EXPECT_EQ(goal.winCount, 0);
    // The count belongs to each component, so a miss must raise neither the goal's nor its own.
    EXPECT_EQ(missZone.winCount, 0);
    throwInto(ball, {0.0f, 1.0f, 10.0f});
    EXPECT_EQ(idle.winCount, 0);
    EXPECT_FALSE(winImage.activeSelf());

    // Goes one past the fifth: the sixth hit still counts, as "6 / 5", but must not start the
    // success again. Switching the camera off before each throw is what makes that visible.
    for (int hit = 1; hit <= 6; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        gm->SuccessCam->setActive(false);
        throwInto(ball, {10.0f, 3.0f, 0.0f});
        EXPECT_EQ(goal.winCount, hit);
        EXPECT_EQ(count.text(), std::to_string(hit) + " / 5");
        EXPECT_TRUE(winImage.activeSelf());
        EXPECT_EQ(successStarted(), hit == 5);
    }
}

TEST_F(LevelEnd, SuccessCameraFramesTheLevelsTargetOrTheCarAndOrbitsIt) {
    struct Case {
        bool byCar;
        // Where the camera stands relative to its target before any orbit. Its length is the
        // distance to be kept: about 3.16 for the target framing and 16.01 for the car's.
        vec3 offset;
    };
    for (Case c : {Case{false, {3.0f, 1.0f, 0.0f}}, Case{true, {-15.0f, 5.0f, 2.5f}}}) {
        SCOPED_TRACE(c.byCar ? "car framing" : "target framing");
        Object& levelTarget = make("LevelTarget");
        levelTarget.setPosition({5.0f, 0.0f, 7.0f});
        Object& carTarget = make("CarTarget");
        carTarget.setPosition({-4.0f, 0.0f, 2.0f});
        carTarget.addComponent<Rigidbody>().setKinematic(true);  // stands on the ground
        Object& cam = world.createDetached("SuccessCamera", nullptr);
        cam.setActive(false);
        auto& success = cam.addComponent<game::Success>();
        success.CarTarget = &carTarget;
        // SetUp plays level 4, so entry 4 is the one that decides. When it is the car target
        // itself, the car framing is expected.
        success.target.assign(40, Ref<Object>(&levelTarget));
        success.target[4] = c.byCar ? &carTarget : &levelTarget;
        enter(cam);
        // Activated only now, with its targets filled in, so that its first active frame already
        // has something to frame.
        cam.setActive(true);
        step();
        Object& framed = c.byCar ? carTarget : levelTarget;
        EXPECT_EQ(success.Target.get(), &framed);
        vec3 placed = cam.position() - framed.position();
        // One frame of orbit has already passed: the height and distance are the framing's.
        EXPECT_NEAR(placed.y, c.offset.y, 1e-4f);
        EXPECT_NEAR(glm::length(placed), glm::length(c.offset), 1e-4f);
        // The orbit turns 20 degrees a second, so one frame accounts for 20 × kFrame.
        EXPECT_NEAR(signedAngle(flat(c.offset), flat(placed), {0, 1, 0}), 20.0f * float(kFrame),
                    1e-3f);

        run(1.0);
        vec3 later = cam.position() - framed.position();
        // Measured from the first placement, not from the framing's offset, so the opening frame's
        // turn is not counted twice.
        EXPECT_NEAR(signedAngle(flat(placed), flat(later), {0, 1, 0}), 20.0f, 0.05f);
        EXPECT_NEAR(glm::length(later), glm::length(c.offset), 1e-3f);
        // A view point is looked at as it is; the car, standing on the ground, at its middle.
        vec3 aim =
            framed.position() + vec3(0.0f, c.byCar ? game::Success::kMiddleHeight : 0.0f, 0.0f);
        EXPECT_NEAR(angleBetween(cam.forward(), aim - cam.position()), 0.0f, 0.1f)
            << "it faces its target";
        world.destroy(cam);
        step();
    }
}

TEST_F(LevelEnd, GetInCarButtonShowsWhileThePlayerStandsBesideTheCar) {
    Object& o = volume("BesideCar", {0.0f, 1.0f, 12.0f});
    o.addComponent<game::GetPlayer>();
    enter(o);
    // The son stands in the volume from the start, under another tag, and must not bring up the
    // button.
    Object& son = taggedBody("Son", "OtherPlayers", {0.0f, 1.0f, 12.0f});
    physicsSteps(2);
    EXPECT_FALSE(gm->CarInButton->activeSelf());
    fatherInto({0.0f, 0.0f, 12.0f});
    physicsSteps();
    EXPECT_TRUE(gm->CarInButton->activeSelf());
    world.destroy(son);
    fatherInto({0.0f, 0.0f, 40.0f});
    EXPECT_FALSE(gm->CarInButton->activeSelf());

    // Leaving hides it even when something else showed it.
    fatherInto({0.0f, 0.0f, 12.0f});
    fatherInto({0.0f, 0.0f, 12.0f});
    gm->CarInButton->setActive(true);
    fatherInto({0.0f, 0.0f, 40.0f});
    EXPECT_FALSE(gm->CarInButton->activeSelf());
}

TEST_F(LevelEnd, HideMeTakesOutFamilyMembersWalkedByScriptOnly) {
    Object& lit = panel("Lit");
    Object& dimmed = make("Dimmed");
    Object& o = volume("Hide", {0.0f, 1.0f, 14.0f});
    auto& hide = o.addComponent<game::HideMe>();
    hide.EnableObjects = {&lit};
    hide.DisableObject = {&dimmed};
    enter(o);
    step();

    // The father goes in first, while Lit is still hidden: had he set the volume off, Lit would
    // show.
    fatherInto({0.0f, 0.0f, 14.0f});
    physicsSteps();
    EXPECT_TRUE(father->activeSelf());
    EXPECT_FALSE(lit.activeSelf());

    Object& daughter = taggedBody("Daughter", "OtherPlayers", {0.0f, 1.0f, 14.0f});
    physicsSteps(2);
    EXPECT_FALSE(daughter.activeSelf());
    EXPECT_TRUE(lit.activeSelf());
    EXPECT_FALSE(dimmed.activeSelf());
}

}  // namespace
}  // namespace fd::test
