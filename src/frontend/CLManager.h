#pragma once
// The level selection: a scrollable row of forty level buttons, open up to the stored progress,
// and the panel that shows a level's picture and statement and starts it. Levels already won
// carry their mark (the button's child "Won"); a press on a locked level shows `LockedNotice`
// for a moment; `Home` goes back to the main menu.
#include <memory>
#include <string>
#include <vector>

#include "common/Quest.h"
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/assets.h"
#include "platform/scene/describe.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/text.h"

namespace fd::game {

class CLManager : public Component {
  public:
    int levelID = 0;
    int tempId = 0;
    std::vector<std::shared_ptr<Sprite>> levelIcons;
    Ref<Animator> MainCanvas;
    std::vector<Ref<Image>> Levels;
    Ref<Text> instructions;
    Ref<Image> LevelImage;
    Ref<Quest> Statement;
    Ref<Object> LevelPanel;
    std::shared_ptr<AudioClip> clicksound;
    Ref<ScrollBar> Scroller;
    Ref<Object> LockedNotice;

    static void describe(Describe<CLManager>& d);
    void start() override;
    void update() override;

    void LevelSelecter(int level);
    void TextOn();
    void LevelSelect(int selectedLevel);
    void back();
    void reset();
    void UnLockLevels();
    void ButtonClick();
    void Home();

  private:
    Routine Begin();
    void showOpenIcons();
    void showLockMarkers();
    void showWonMarks();
    void showLocked();
    void hideLocked();
    int savedLevel() const;

    const std::string levelKey = "Level";
};

}  // namespace fd::game
