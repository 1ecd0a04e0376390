// The exercise chain: the hold button, the fill bar adding up over presses, the station
// camera, and the stations handing on to each other.
#include "activities/Exercise.h"
#include "activities/AssignExercise.h"
#include "activities_fixture.h"

namespace fd::test {
namespace {

using game::AssignExercise;
using game::Exercise;

// Drives one Exercise through two AssignExercise stations by stepping simulated time, then reads
// the outcome from the bar, the cameras, the hints and the father's animator. SetUp builds the
// last station before the first, because a station takes its successor as a pointer, and leaves
// both inactive so that a test decides where the chain begins. Activating a station hands its clip
// and successor to the shared Exercise, which offers the hold button a second later; OnPress and
// OnRelease then bracket the time that fills the bar.
class ExerciseChain : public ActivityScene {
  protected:
    void SetUp() override {
        playLevel(16);
        gm->Gym_Exercise = button("Hold")->getComponent<Button>();
        gm->ExerciseFill = &make("Fill").addComponent<Image>();
        // Starts above zero so that the first test can see the bar being emptied when a station is
        // offered: 0.6 has to become 0.0.
        gm->ExerciseFill->setFillAmount(0.6f);
        hold = &gm->Gym_Exercise->object();

        Object& chainObject = inZone("Exercise");
        chain = &chainObject.addComponent<Exercise>();
        chain->Arrow = &inZone("Arrow");
        chain->Text = &inZone("Instruction");
        chain->TargetCam = &inZone("Station Camera", false);
        chain->btn = &animatorOn(inZone("Hint"));

        last = &station("Last Station", "Pushups", nullptr, true);
        first = &station("First Station", "Squats", last, false);
        step();
    }
    Object& station(std::string name, std::string clip, Object* next, bool controlsOn) {
        Object& o = inZone(std::move(name), false);
        auto& s = o.addComponent<AssignExercise>();
        s.Ex = chain;
        s.anim = std::move(clip);
        s.Next = next;
        s.ControlsOn = controlsOn;
        return o;
    }
    // Sends the release whatever happened during the hold, so a hold longer than the exercise
    // needs also delivers a release after the finish.
    void holdFor(double seconds) {
        chain->OnPress();
        run(seconds);
        chain->OnRelease();
    }
    float fill() const { return gm->ExerciseFill->fillAmount(); }
    bool footControlsShown() const { return gm->CharacterGUI[0]->activeSelf(); }

    Exercise* chain = nullptr;
    Object* hold = nullptr;
    Object* first = nullptr;
    Object* last = nullptr;
};

TEST_F(ExerciseChain, AStationOffersTheHoldButtonASecondAfterItIsSwitchedOn) {
    // True is the resting state of this flag: a press clears it and a release sets it again.
    EXPECT_TRUE(chain->btn->getBool("fill"));
    first->setActive(true);
    step();
    EXPECT_EQ(chain->Anim, "Squats");
    EXPECT_EQ(chain->Next.get(), last);
    EXPECT_FALSE(hold->activeSelf());
    // The extra 0.05 s puts the check past the one-second delay instead of on the frame where it
    // runs out.
    run(1.05);
    EXPECT_TRUE(hold->activeSelf());
    EXPECT_EQ(fill(), 0.0f);
    EXPECT_EQ(chain->Previous.get(), first);
}

TEST_F(ExerciseChain, HoldingAddsUpOverPressesAndEightSecondsFinishTheStation) {
    const Ref<Object> firstStation(*first);  // `first` dangles once the station is destroyed
    first->setActive(true);
    run(1.05);
    // Hides the foot controls up front, so that finding them still hidden after the handover shows
    // that the last station, built with controlsOn true, did not bring them back.
    gm->CharacterControlsOff();

    chain->OnPress();
    EXPECT_TRUE(fatherAnimator().isInState("Squats"));
    EXPECT_FALSE(fatherAnimator().getBool("leave"));
    EXPECT_TRUE(chain->TargetCam->activeSelf());
    EXPECT_FALSE(gm->MainCamera->activeSelf());
    EXPECT_FALSE(chain->Arrow->activeSelf());
    EXPECT_FALSE(chain->btn->getBool("fill"));
    run(3.0);
    chain->OnRelease();
    // Three of the eight seconds: 3.0 / 8 = 0.375.
    EXPECT_NEAR(fill(), 0.375f, 0.01f);
    EXPECT_TRUE(fatherAnimator().getBool("leave"));
    EXPECT_FALSE(chain->TargetCam->activeSelf());
    EXPECT_TRUE(gm->MainCamera->activeSelf());
    EXPECT_TRUE(chain->Arrow->activeSelf());
    EXPECT_TRUE(chain->Text->activeSelf());
    run(2.0);
    EXPECT_NEAR(fill(), 0.375f, 0.01f) << "the bar keeps its level while let go";

    // No OnRelease follows this press, so the hints stay as it set them until holdFor sends the
    // next release. With the 3.0 s already held, 5.05 s more makes 8.05 s; the two-second pause
    // does not count.
    chain->OnPress();
    run(5.05);
    EXPECT_FALSE(chain->Press);
    EXPECT_FALSE(hold->activeSelf());
    EXPECT_EQ(fill(), 0.0f);
    EXPECT_TRUE(gm->MainCamera->activeSelf());
    EXPECT_FALSE(chain->TargetCam->activeSelf());
    EXPECT_FALSE(chain->Arrow->activeSelf()) << "the hints stay as the press left them";
    EXPECT_FALSE(chain->btn->getBool("fill"));
    EXPECT_FALSE(last->activeSelf());

    run(1.0);
    EXPECT_TRUE(last->activeSelf()) << "a second later the next station";
    step();
    EXPECT_FALSE(firstStation) << "the finished station is gone";
    EXPECT_FALSE(footControlsShown()) << "this station keeps the controls as they were";
    holdFor(0.5);
    EXPECT_TRUE(chain->Arrow->activeSelf()) << "the next hold let go shows them again";
    EXPECT_TRUE(chain->btn->getBool("fill"));
}

TEST_F(ExerciseChain, TheLastStationCompletesTheLevelASecondAfterItIsFinished) {
    // This station has a null Next, so finishing it takes the path that ends the level instead of
    // handing on.
    last->setActive(true);
    run(1.05);
    holdFor(8.05);
    EXPECT_FALSE(successStarted());
    run(1.0);
    EXPECT_TRUE(successStarted());
    EXPECT_TRUE(Ref<Object>(*last)) << "nothing is destroyed at the end of the chain";
    // holdFor's release is the one the hidden button sends when the finish takes it away.
    EXPECT_FALSE(chain->Arrow->activeSelf()) << "no hint stays over the success panel";
    EXPECT_FALSE(chain->Text->activeSelf());
}

}  // namespace
}  // namespace fd::test
