/*
 * The index count says which sheet is in play, and showSheet() acts on that one alone. Once the
 * opening fade is over the first sheet appears; from then on each answer hides the sheet, shows a
 * picture and schedules NextQuestion(), which either advances the index or completes the level.
 */
#include "activities/FruitTest.h"

#include "activities/activity_step.h"

namespace fd::game {

void FruitTest::describe(Describe<FruitTest>& d) {
    d.field("TestSheet", &FruitTest::TestSheet)
        .required()
        .minCount(kQuestions)
        .field("Sheetobj", &FruitTest::Sheetobj)
        .required()
        .field("Right", &FruitTest::Right)
        .required()
        .field("Wrong", &FruitTest::Wrong)
        .required()
        .op("TestAnswers", &FruitTest::TestAnswers)
        .op("NextQuestion", &FruitTest::NextQuestion)
        .op("WrongAnswer", &FruitTest::WrongAnswer);
}

void FruitTest::start() {
    startRoutine(openQuiz());
}

Routine FruitTest::openQuiz() {
    GameManager* gm = gameManager(GM, *this);
    if (!gm) co_return;
    co_await fadeThenWait(*gm);
    showSheet(true);
    setActive(Sheetobj, true);
}

// The sheet goes at once either way, so none of its buttons can be pressed twice.
void FruitTest::TestAnswers(bool correct) {
    showSheet(false);
    if (Image* picture = required(correct ? Right : Wrong, correct ? "Right" : "Wrong", *this))
        picture->object().setActive(true);
    invoke(&FruitTest::NextQuestion, kAnswerShownSeconds);
}

void FruitTest::NextQuestion() {
    // count runs from 0 to 3, so the fourth answer finds it at 3 and completes the level; it never
    // moves past the last question.
    if (count >= kQuestions - 1) {
        completeLevel(GM, *this);
    } else {
        // Advanced before showSheet(), which reads count to pick the sheet.
        ++count;
        showSheet(true);
    }
    // Both pictures are hidden without asking which one was shown, after the last answer too.
    if (Right) Right->object().setActive(false);
    WrongAnswer();
}

void FruitTest::WrongAnswer() {
    if (Wrong) Wrong->object().setActive(false);
}

void FruitTest::showSheet(bool shown) {
    if (Object* sheet = objectAt(TestSheet, count, "TestSheet", *this)) sheet->setActive(shown);
}

}  // namespace fd::game
