#include "dialogue/ChatBox.h"

#include <glm/glm.hpp>

#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/levels.h"
#include "common/lists.h"
#include "common/step.h"
#include "dialogue/conversation.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace fd::game {

void ChatBox::LevelTalk::describe(Describe<LevelTalk>& d) {
    d.field("chatNum", &LevelTalk::chatNum)
        .field("CameraRun", &LevelTalk::CameraRun)
        .field("ChatCamera", &LevelTalk::ChatCamera)
        .field("FinalPoint", &LevelTalk::FinalPoint)
        .field("Target", &LevelTalk::Target)
        .field("cameraspeed", &LevelTalk::cameraspeed);
}

void ChatBox::LevelNumber::describe(Describe<LevelNumber>& d) {
    d.field("talk", &LevelNumber::talk);
}

void ChatBox::describe(Describe<ChatBox>& d) {
    d.field("DialogBox", &ChatBox::DialogBox)
        .field("NextBtn", &ChatBox::NextBtn)
        .field("D_OffBtn", &ChatBox::D_OffBtn)
        .field("Dialogtext", &ChatBox::Dialogtext)
        .field("DialogPhoto", &ChatBox::DialogPhoto)
        .field("InCar", &ChatBox::InCar)
        .field("Lvl_Num", &ChatBox::Lvl_Num)
        .minCount(kLevelCount)
        .field("WalkAfterChat", &ChatBox::WalkAfterChat)
        .field("Models", &ChatBox::Models);
    d.op("Statement", &ChatBox::Statement)
        .op("BoxOff", &ChatBox::BoxOff)
        .op("WorkingDialogues", &ChatBox::WorkingDialogues)
        .op("DialoguesEnd", &ChatBox::DialoguesEnd);
}

void ChatBox::start() {
    TalkNumber = 0;
    DialogNumber = 1;
    gameManager(GM, *this);
}

// ---- Looking up the table -------------------------------------------------------------------

ChatBox::LevelTalk* ChatBox::conversation() {
    LevelNumber* level = at(Lvl_Num, GM->Level, "Lvl_Num", *this);
    return level ? at(level->talk, TalkNumber, "Lvl_Num talk", *this) : nullptr;
}

const Dialogues* ChatBox::line() {
    LevelTalk* talk = conversation();
    return talk ? at(talk->chatNum, DialogNumber, "Lvl_Num talk chatNum", *this) : nullptr;
}

ChatBox::LevelTalk* ChatBox::conversationIfAny() {
    if (!GM) return nullptr;
    int level = GM->Level;
    if (level < 0 || level >= static_cast<int>(Lvl_Num.size())) return nullptr;
    auto& talks = Lvl_Num[level].talk;
    if (TalkNumber < 0 || TalkNumber >= static_cast<int>(talks.size())) return nullptr;
    return &talks[TalkNumber];
}

// ---- Lines ----------------------------------------------------------------------------------

void ChatBox::Statement() {
    const Dialogues* shown = line();
    if (!shown) return;
    setActive(NextBtn, false);
    animateSpeakers(*shown, GM->Player.get(), *this);
    showLine(*shown);
    int lines = static_cast<int>(conversation()->chatNum.size());
    if (DialogNumber < lines - 1)
        WorkingDialogues();
    else
        DialoguesEnd();
}

void ChatBox::showLine(const Dialogues& shown) {
    if (Text* text = required(Dialogtext, "Dialogtext", *this)) text->setText(shown.chat);
    if (Image* photo = required(DialogPhoto, "DialogPhoto", *this)) photo->setSprite(shown.img);
}

void ChatBox::WorkingDialogues() {
    LevelTalk* talk = conversation();
    const Dialogues* shown = line();
    if (!talk || !shown) return;
    if (talk->CameraRun) switchToChatCamera(*talk, true);
    setActive(shown->AfterTalkCheckPoint, true);
    GM->GuiOff();
    GM->CharacterControlsOff();
    setActive(DialogBox, true);
    startRoutine(EnableButton());
    setActive(D_OffBtn, false);
    ++DialogNumber;
}

void ChatBox::DialoguesEnd() {
    const Dialogues* shown = line();
    if (!shown) return;
    GM->GuiOff();
    GM->CharacterControlsOff();
    setActive(DialogBox, true);
    setActive(NextBtn, false);
    startRoutine(EndDialogueEnable());
    if (shown->AllowWin) levelUp = true;
    setActive(shown->AfterTalkCheckPoint, true);
    DialogNumber = 0;
}

Routine ChatBox::EnableButton() {
    co_await wait(1.0);
    setActive(NextBtn, true);
}

Routine ChatBox::EndDialogueEnable() {
    co_await wait(1.0);
    setActive(D_OffBtn, true);
}

// ---- Chat camera ----------------------------------------------------------------------------

void ChatBox::update() {
    if (LevelTalk* talk = conversationIfAny(); talk && talk->CameraRun) glideChatCamera(*talk);
}

void ChatBox::glideChatCamera(const LevelTalk& talk) {
    Camera* camera = talk.ChatCamera.get();
    Object* aim = talk.Target.get();
    Object* end = talk.FinalPoint.get();
    if (!camera || !aim || !end) return;
    Object& view = camera->object();
    view.lookAt(aim->position());
    // A speed of zero or less puts the camera at its framing point at once.
    float share =
        talk.cameraspeed > 0.0f ? clamp01(world().time().delta() / talk.cameraspeed) : 1.0f;
    view.setPosition(glm::mix(view.position(), end->position(), share));
}

void ChatBox::switchToChatCamera(const LevelTalk& talk, bool on) {
    if (Camera* camera = required(talk.ChatCamera, "Lvl_Num talk ChatCamera", *this))
        camera->object().setActive(on);
    setActive(GM->MainCamera, !on);
}

// ---- Close ----------------------------------------------------------------------------------

void ChatBox::BoxOff() {
    handConversationCameraBack(GM->MainCamera.get());
    if (WalkAfterChat) {
        letWalk(Models, *this);
        WalkAfterChat = false;
    }
    if (LevelTalk* talk = conversation(); talk && talk->CameraRun) switchToChatCamera(*talk, false);
    setActive(DialogBox, false);
    GM->CharacterControls();
    if (InCar) {
        InCar = false;
        backToDriving();
    } else {
        GM->GuiOn();
        GM->CharacterControlsOn();
    }
    if (levelUp) completeLevel();
    setEnabled(false);
    ++TalkNumber;
}

// The player keeps driving: the on-foot controls and the play-mode widgets stay hidden.
void ChatBox::backToDriving() {
    GM->CharacterControlsOff();
    if (Canvas* canvas = required(GM->DrivingCanvas, "GameManager DrivingCanvas", *this))
        canvas->setEnabled(true);
}

void ChatBox::completeLevel() {
    game::completeLevel(GM, *this);
    GM->CharacterControlsOff();
    GM->GuiOff();
    if (Canvas* canvas = required(GM->DrivingCanvas, "GameManager DrivingCanvas", *this))
        canvas->setEnabled(false);
}

}  // namespace fd::game
