#pragma once
// The chat box: conversations kept per level number, shown one line at a time in its own
// dialogue box with the speaker's picture. A conversation can fly a chat camera to a framing
// point while it runs, hand the player back to driving when it closes, and win the level.
// The first conversation of a level starts at its second line; the box switches itself off
// after every close, which also ends the chat camera's glide for the rest of the scene.
#include <vector>

#include "dialogue/conversation.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd {
class Camera;
class Image;
class Text;
}  // namespace fd

namespace fd::game {

class GameManager;

class ChatBox : public Component {
  public:
    // One conversation.
    struct LevelTalk {
        std::vector<Dialogues> chatNum;
        bool CameraRun = false;
        Ref<Camera> ChatCamera;
        Ref<Object> FinalPoint;
        Ref<Object> Target;
        float cameraspeed = 1.0f;

        static void describe(Describe<LevelTalk>& d);
    };
    // The conversations of one level, in order.
    struct LevelNumber {
        std::vector<LevelTalk> talk;

        static void describe(Describe<LevelNumber>& d);
    };

    Ref<Object> DialogBox;
    Ref<Object> NextBtn;
    Ref<Object> D_OffBtn;
    Ref<Text> Dialogtext;
    Ref<Image> DialogPhoto;
    Ref<GameManager> GM;
    int TalkNumber = 0;
    int DialogNumber = 1;
    bool InCar = false;
    std::vector<LevelNumber> Lvl_Num;
    bool levelUp = false;
    bool WalkAfterChat = false;
    std::vector<Ref<Object>> Models;

    static void describe(Describe<ChatBox>& d);

    void start() override;
    void update() override;

    void Statement();
    void WorkingDialogues();
    void DialoguesEnd();
    void BoxOff();
    Routine EnableButton();
    Routine EndDialogueEnable();

  private:
    // The current conversation and line; nullptr (logged) when the table has none.
    LevelTalk* conversation(const GameManager& gm);
    const Dialogues* line(const GameManager& gm);
    // The current conversation without logging, for the per-frame glide of levels that show
    // no chat box.
    LevelTalk* conversationIfAny();
    ConversationView view(GameManager& gm) const;
    void glideChatCamera(const LevelTalk& talk);
    void switchToChatCamera(GameManager& gm, const LevelTalk& talk, bool on);
    void backToDriving(GameManager& gm);
};

}  // namespace fd::game
