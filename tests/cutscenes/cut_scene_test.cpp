// Camera flights at the start of a level and in its middle: the glide, the end after its time,
// the hand-over to play, chains of flights and the skip button.
#include <glm/geometric.hpp>

#include "cutscenes/UpdatedCutScene.h"
#include "support/spine_scene.h"

namespace fd::test {
namespace {

using game::UpdatedCutScene;

constexpr int kLevel = 1;

class CutSceneTest : public SpineTest {
  protected:
    CutSceneTest() {
        build(2);
        zone = gm->LevelZones[kLevel].get();
        Object& panelObject = panel("Cut Scene Panel");
        cutPanel = &panelObject.addComponent<Animator>();
        cutPanel->setController(controllerWith({"Idle", "reverse"}));
        Object& skipObject = make("Skip", &panelObject);
        skip = &skipObject.addComponent<Button>();
        gm->CutScenePanel = cutPanel;
        gm->CutSceneSkipButton = skip;
        father->setPosition(vec3(20.0f, 0.0f, 20.0f));
    }

    // A flight with its camera at `from`, gliding to an end point at `to`; active only when it
    // opens the level (later links of a chain wait inactive).
    UpdatedCutScene& flight(std::string name, bool opens, vec3 from = vec3(0.0f, 10.0f, -20.0f),
                            vec3 to = vec3(0.0f, 4.0f, 0.0f)) {
        Object& o = make(std::move(name), zone);
        o.setActive(opens);
        auto& f = o.addComponent<UpdatedCutScene>();
        Object& camera = make("Camera", &o);
        camera.setPosition(from);
        Object& end = make("End", &o);
        end.setPosition(to);
        f.Camera = &camera;
        f.FinalPoint = &end;
        f.SceneTime = 3.0f;
        return f;
    }
    // A flight that ends by handing over to play on foot.
    UpdatedCutScene& opening(std::string name = "Opening") {
        UpdatedCutScene& f = flight(std::move(name), true);
        f.StartSceneInstruction = true;
        f.PersonCam = true;
        return f;
    }
    Object& prop(std::string name, bool active) {
        Object& o = make(std::move(name), zone);
        o.setActive(active);
        return o;
    }
    void startLevel() {
        prefs.setInt("Level", kLevel);
        enterScene();
        step();
    }
    bool skipShown() const { return skip->object().activeInHierarchy(); }
    bool fading() const { return gm->f_Image->object().activeSelf(); }
    // Play on foot: the flight gone, the play camera on, the father on the level's spot and
    // the instructions up.
    void expectPlayOnFoot(const Ref<Object>& flightObject) {
        EXPECT_FALSE(flightObject.get()) << "the flight is removed";
        EXPECT_TRUE(gm->MainCamera->activeSelf());
        EXPECT_FALSE(gm->CarCamera->activeSelf());
        EXPECT_EQ(father->position(), zones[kLevel]->LevelPosition->position());
        EXPECT_TRUE(secondsUntil([&] { return shown(gm->OkButton); }, 10.0) < 10.0)
            << "the instructions never offered their OK";
    }

    Object* zone = nullptr;
    Animator* cutPanel = nullptr;
    Button* skip = nullptr;
};

TEST_F(CutSceneTest, AFlightGlidesAndHandsOverToPlayOnFoot) {
    UpdatedCutScene& f = opening();
    Object& shownAtStart = prop("Shown at start", false);
    Object& goneAtEnd = prop("Gone at end", true);
    f.EnableSt = {&shownAtStart};
    f.DisableEnd = {&goneAtEnd};
    Ref<Object> flightObject = &f.object();
    Ref<Object> camera = f.Camera;
    startLevel();
    EXPECT_FALSE(gm->MainCamera->activeSelf());
    EXPECT_TRUE(cutPanel->object().activeSelf());
    EXPECT_TRUE(skipShown());
    EXPECT_TRUE(shownAtStart.activeSelf());

    // Each frame covers frame time / SceneTime of what is left: ever slower, never there.
    float before = glm::distance(camera->position(), f.FinalPoint->position());
    step();
    float after = glm::distance(camera->position(), f.FinalPoint->position());
    EXPECT_NEAR(after, before * (1.0f - float(kFrame) / 3.0f), 0.01f);
    run(6.8);  // just short of SceneTime + 4 s
    EXPECT_GT(glm::distance(camera->position(), f.FinalPoint->position()), 0.0f);
    EXPECT_TRUE(skipShown());
    EXPECT_FALSE(fading());

    run(0.3);  // the flight is over: the skip goes and the screen fades
    EXPECT_FALSE(skipShown());
    EXPECT_TRUE(fading());
    EXPECT_TRUE(goneAtEnd.activeSelf()) << "the switch waits behind the covered screen";
    run(1.0);
    EXPECT_FALSE(goneAtEnd.activeSelf());
    expectPlayOnFoot(flightObject);
    EXPECT_EQ(cutPanel->currentState(), "reverse");
}

// A skip ends where a flight run to its end ends: the same objects switched, play on foot.
class SkipOrWatch : public CutSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SkipOrWatch, BothReachTheSamePlayState) {
    UpdatedCutScene& f = opening();
    Object& shownAtEnd = prop("Shown at end", false);
    Object& goneAtEnd = prop("Gone at end", true);
    f.EnableEnd = {&shownAtEnd};
    f.DisableEnd = {&goneAtEnd};
    Ref<Object> flightObject = &f.object();
    Ref<Object> camera = f.Camera;
    startLevel();
    run(1.0);
    if (GetParam()) {
        skip->click();
        EXPECT_FALSE(skipShown());
        vec3 stopped = camera->position();
        step();
        EXPECT_EQ(camera->position(), stopped) << "a skip stops the glide";
        run(1.1);
    } else {
        run(7.1);
    }
    EXPECT_TRUE(shownAtEnd.activeSelf());
    EXPECT_FALSE(goneAtEnd.activeSelf());
    EXPECT_FALSE(camera.get());
    expectPlayOnFoot(flightObject);
    EXPECT_EQ(logs.count(log::Level::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(CutScene, SkipOrWatch, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Skipped" : "Watched"; });

TEST_F(CutSceneTest, AChainOfTwoFlightsRunsOneAfterTheOther) {
    UpdatedCutScene& first = flight("Over the Town", true);
    UpdatedCutScene& second = opening("Into the House");
    second.object().setActive(false);
    first.MergeScene = true;
    first.MergedScene = &second.object();
    Object& shownBetween = prop("Shown between", false);
    first.EnableEnd = {&shownBetween};
    Ref<Object> firstObject = &first.object();
    Ref<Object> secondObject = &second.object();
    startLevel();
    run(8.2);  // the first ends: fade, then the second takes the view
    EXPECT_FALSE(firstObject.get());
    EXPECT_TRUE(secondObject->activeSelf());
    EXPECT_TRUE(shownBetween.activeSelf());
    EXPECT_FALSE(gm->MainCamera->activeSelf());
    EXPECT_TRUE(skipShown()) << "the second flight offers the skip again";
    run(8.2);
    expectPlayOnFoot(secondObject);
}

// Skipped during the first of three: the last one's activation lists show what the chain
// leaves behind, the first's end lists apply, and neither later flight ever runs.
TEST_F(CutSceneTest, SkippingAChainOfThreeJumpsToPlay) {
    UpdatedCutScene& first = flight("First", true);
    UpdatedCutScene& second = flight("Second", false);
    UpdatedCutScene& third = opening("Third");
    third.object().setActive(false);
    first.MergeScene = second.MergeScene = true;
    first.MergedScene = &second.object();
    second.MergedScene = &third.object();
    first.LastScene = &third.object();
    Object& firstEnd = prop("First's end", false);
    Object& thirdStart = prop("Third's start", false);
    Object& thirdEnd = prop("Third's end", false);
    Object& thirdStartOff = prop("Third's start off", true);
    first.EnableEnd = {&firstEnd};
    third.EnableSt = {&thirdStart};
    third.EnableEnd = {&thirdEnd};
    third.DisableSt = {&thirdStartOff};
    Ref<Object> firstObject = &first.object();
    startLevel();
    run(2.0);
    skip->click();
    run(1.1);
    EXPECT_TRUE(firstEnd.activeSelf());
    EXPECT_TRUE(thirdStart.activeSelf());
    EXPECT_TRUE(thirdEnd.activeSelf());
    EXPECT_TRUE(thirdStartOff.activeSelf()) << "only the last one's activation lists apply";
    EXPECT_FALSE(second.object().activeSelf());
    EXPECT_FALSE(third.object().activeSelf());
    expectPlayOnFoot(firstObject);
    run(20.0);
    EXPECT_FALSE(second.object().activeSelf());
}

TEST_F(CutSceneTest, ASceneTimeOfZeroStandsOnTheEndPointAndEndsAfterFourSeconds) {
    UpdatedCutScene& f = opening();
    f.SceneTime = 0.0f;
    Ref<Object> flightObject = &f.object();
    startLevel();
    step();
    EXPECT_EQ(f.Camera->position(), f.FinalPoint->position());
    run(3.9);
    EXPECT_TRUE(skipShown());
    run(0.2);
    EXPECT_FALSE(skipShown());
    EXPECT_TRUE(fading());
}

TEST_F(CutSceneTest, AFlightWithoutAnEndingOnlyHidesItsSkip) {
    UpdatedCutScene& f = flight("Endless", true);
    Ref<Object> camera = f.Camera;
    startLevel();
    run(7.2);
    EXPECT_FALSE(skipShown());
    EXPECT_FALSE(fading());
    run(3.0);
    EXPECT_TRUE(f.object().activeSelf());
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_FALSE(gm->MainCamera->activeSelf());
    EXPECT_TRUE(cutPanel->object().activeSelf());
}

// A flight in the middle of a level: no panel at its start; at its end the play camera comes
// back and the panel is switched off, with no instructions.
TEST_F(CutSceneTest, AMiddleFlightGivesBackOnlyThePlayCamera) {
    UpdatedCutScene& f = flight("Middle", false);
    f.MiddleScene = true;
    f.PersonCam = true;
    Ref<Object> flightObject = &f.object();
    startLevel();
    f.object().setActive(true);
    step();
    EXPECT_FALSE(cutPanel->object().activeSelf());
    EXPECT_FALSE(gm->MainCamera->activeSelf());
    cutPanel->object().setActive(true);  // shown or not, the end switches it off
    run(8.2);
    EXPECT_FALSE(flightObject.get());
    EXPECT_TRUE(gm->MainCamera->activeSelf());
    EXPECT_FALSE(cutPanel->object().activeSelf());
    run(4.0);
    EXPECT_FALSE(shown(gm->Instruction));
}

// Skipped, a flight in the middle of a drive ends as it would have: the car view comes back and
// the level goes on, with no instructions and the father left where he is.
TEST_F(CutSceneTest, ASkippedMiddleFlightEndsAsItsOwnEndWould) {
    UpdatedCutScene& f = flight("Middle", false);
    f.MiddleScene = true;
    f.CarCam = true;
    Object& route = prop("Route", false);
    f.EnableEnd = {&route};
    Ref<Object> flightObject = &f.object();
    startLevel();
    gm->CarCamera->setActive(true);
    vec3 father = gm->Player->position();
    f.object().setActive(true);
    run(1.0);
    skip->click();
    run(1.1);
    EXPECT_FALSE(flightObject.get());
    EXPECT_TRUE(gm->CarCamera->activeSelf());
    EXPECT_FALSE(gm->MainCamera->activeSelf());
    EXPECT_TRUE(route.activeSelf());
    EXPECT_EQ(gm->Player->position(), father);
    run(4.0);
    EXPECT_FALSE(shown(gm->Instruction));
}

}  // namespace
}  // namespace fd::test
