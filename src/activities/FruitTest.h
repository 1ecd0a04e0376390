#pragma once
// The fruit quiz: four picture sheets over the game view. Each answer button says whether it is
// the right one; the right or the wrong picture shows for two seconds, then the next sheet.
// Answers are not scored: after the fourth, right or wrong, the level is complete.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"
#include "platform/ui/image.h"

namespace fd::game {

class GameManager;

class FruitTest : public Component {
  public:
    std::vector<Ref<Object>> TestSheet;
    Ref<Object> Sheetobj;
    Ref<Image> Right;
    Ref<Image> Wrong;
    int count = 0;
    Ref<GameManager> GM;

    static constexpr int kQuestions = 4;
    static constexpr float kAnswerShownSeconds = 2.0f;

    static void describe(Describe<FruitTest>& d);
    void start() override;

    void TestAnswers(bool correct);
    void NextQuestion();
    void WrongAnswer();

  private:
    Routine openQuiz();
    void showSheet(bool shown);
};

}  // namespace fd::game
