#pragma once
// One level zone: its spawn point, the objects switched when it starts, and the zone talk, a
// list of conversations shown line by line in the game manager's dialogue box.
#include <memory>
#include <string>
#include <vector>

#include "dialogue/conversation.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/assets.h"
#include "platform/scene/describe.h"

namespace fd {
class Animator;
}

namespace fd::game {

class GameManager;

// One conversation.
struct LevelTalk {
    std::vector<Dialogues> chatNum;

    static void describe(Describe<LevelTalk>& d);
};

class LevelEnbalesDisables : public Component {
  public:
    Ref<Object> LevelPosition;
    std::vector<Ref<Object>> Level_Enables;
    std::vector<Ref<Object>> Level_Disables;
    std::vector<LevelTalk> talk;
    Ref<GameManager> GM;
    int dialogueNum = 0;
    int talkNum = 0;
    bool InstructionAtStart = false;
    bool WalkAfterChat = false;
    std::vector<Ref<Object>> Models;
    bool levelUp = false;
    std::string PlayerStartingAnimation;

    static void describe(Describe<LevelEnbalesDisables>& d);

    void start() override;

    void Statement();
    void BoxOff();
    void PlayerAnimationAtInstructions(Animator* PlayerAnim);
    void Enables();
    void Disables();
    void WorkingDialogues();
    void DialoguesEnd();
    Routine EnableButton();
    Routine EndDialogueEnable();

    // The conversation under way or next, or nullptr once every one is over (read each frame,
    // so it logs nothing).
    const LevelTalk* talkInProgress() const;

  private:
    // The line `dialogueNum` of conversation `talkNum`, or nullptr when the talk has none.
    const Dialogues* currentLine();
    ConversationView view(GameManager& gm) const;

    const Dialogues* line_ = nullptr;  // the line being shown
};

}  // namespace fd::game
