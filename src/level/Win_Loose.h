#pragma once
// A basketball goal or miss volume: a ball in the goal counts a hit, and the fifth hit wins
// the level; a ball in a miss zone shows the miss.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd {
class Text;
}

namespace fd::game {

class GameManager;

class Win_Loose : public Component {
  public:
    bool Win = false;
    bool Loose = false;
    Ref<Object> WinImage;
    Ref<Object> LooseImage;
    Ref<Object> WinObj;
    Ref<Object> LooseObj;
    int winCount = 0;
    Ref<Text> CountText;

    static constexpr int kGoalsToWin = 5;

    static void describe(Describe<Win_Loose>& d);

    void start() override;
    void onTriggerEnter(Collider& other) override;

  private:
    void hit();
    void miss();
    void showCount();

    Ref<GameManager> GM;
};

}  // namespace fd::game
