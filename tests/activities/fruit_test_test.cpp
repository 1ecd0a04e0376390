// The fruit quiz: the fade before the first sheet, each answer's picture for two seconds, the
// sheets in order, and the level complete after the fourth answer, right or wrong.
#include "activities/FruitTest.h"
#include "activities_fixture.h"
#include "platform/ui/image.h"

namespace fd::test {
namespace {

using game::FruitTest;

// Plays the quiz by advancing simulated time to kSlack before and kSlack after each expected
// change. SetUp creates the sheets hidden and lets the quiz enter the scene last, which begins the
// opening fade. A test first runs past that one-second fade to reach sheet 0; from there
// TestAnswers swaps the sheet for a picture, and the picture's end brings the next sheet or the
// end of the level.
constexpr double kSlack = 0.05;

class FruitQuiz : public ActivityScene {
  protected:
    void SetUp() override {
        playLevel(6);
        for (int i = 0; i < FruitTest::kQuestions; ++i)
            sheets.push_back(&inZone("Sheet " + std::to_string(i), false));
        // Stays detached until its sheets and pictures are assigned, so that the quiz does not
        // start without them.
        Object& o = world.createDetached("Quiz", &zone());
        quiz = &o.addComponent<FruitTest>();
        // The order of this list is the order in which the sheets appear, index for index with the
        // fixture's own list.
        for (Object* sheet : sheets)
            quiz->TestSheet.push_back(sheet);
        quiz->Sheetobj = &inZone("Sheets", false);
        quiz->Right = &inZone("Right", false).addComponent<Image>();
        quiz->Wrong = &inZone("Wrong", false).addComponent<Image>();
        world.enterScene(o);
        step();
    }
    bool shownSheet(int i) const { return sheets[i]->activeSelf(); }
    bool rightShown() const { return quiz->Right->object().activeSelf(); }
    bool wrongShown() const { return quiz->Wrong->object().activeSelf(); }

    FruitTest* quiz = nullptr;
    std::vector<Object*> sheets;
};

TEST_F(FruitQuiz, TheFirstSheetShowsWhenTheFadeHasCoveredTheScreen) {
    EXPECT_TRUE(gm->f_Image->object().activeSelf()) << "the quiz opens with the fade";
    run(1.0 - kSlack);
    EXPECT_FALSE(shownSheet(0));
    EXPECT_FALSE(quiz->Sheetobj->activeSelf());
    // From 0.95 s to 1.05 s, so the change must fall within a tenth of a second around the full
    // second.
    run(2 * kSlack);
    EXPECT_TRUE(shownSheet(0));
    EXPECT_TRUE(quiz->Sheetobj->activeSelf());
}

class EveryAnswer : public FruitQuiz, public ::testing::WithParamInterface<bool> {};

TEST_P(EveryAnswer, LeadsThroughTheSheetsAndTheFourthEndsTheLevel) {
    const bool correct = GetParam();
    run(1.0 + kSlack);
    for (int i = 0; i < FruitTest::kQuestions; ++i) {
        quiz->TestAnswers(correct);
        EXPECT_FALSE(shownSheet(i)) << "the answered sheet goes at once";
        EXPECT_EQ(rightShown(), correct);
        EXPECT_EQ(wrongShown(), !correct);
        // Stops 1.95 s after the answer; the 0.1 s below then goes to 2.05 s, so the two checks
        // enclose the moment the picture disappears.
        run(FruitTest::kAnswerShownSeconds - kSlack);
        EXPECT_TRUE(rightShown() || wrongShown()) << "the picture stays two seconds";
        EXPECT_FALSE(successStarted());
        run(2 * kSlack);
        EXPECT_FALSE(rightShown() || wrongShown());
        // The last answer has no next sheet, and i + 1 would index past the end of the list.
        if (i + 1 < FruitTest::kQuestions) {
            EXPECT_TRUE(shownSheet(i + 1));
        }
    }
    // The count is the index of the current sheet and not the number of answers, so it stays at 3
    // after the fourth.
    EXPECT_EQ(quiz->count, FruitTest::kQuestions - 1);
    EXPECT_TRUE(successStarted()) << "two seconds after the fourth answer";
    EXPECT_TRUE(quiz->Sheetobj->activeSelf()) << "the sheets' panel stays to the end";
}

INSTANTIATE_TEST_SUITE_P(RightOrWrong, EveryAnswer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AllRight" : "AllWrong"; });

TEST_F(FruitQuiz, WrongAnswerOnlyHidesTheWrongPicture) {
    run(1.0 + kSlack);
    // Both pictures are switched on by hand, so that hiding one can be told from hiding both.
    quiz->Right->object().setActive(true);
    quiz->Wrong->object().setActive(true);
    quiz->WrongAnswer();
    EXPECT_FALSE(wrongShown());
    EXPECT_TRUE(rightShown());
    // Longer than the two seconds an answer takes, so a sheet change set off by the call would
    // have shown by now.
    run(3.0);
    EXPECT_EQ(quiz->count, 0);
    EXPECT_TRUE(shownSheet(0));
}

}  // namespace
}  // namespace fd::test
