/*
 * Steps through a table of conversations indexed by level, TalkNumber and DialogNumber. Statement
 * shows the current line, then passes to WorkingDialogues, which moves on to the next line, or to
 * DialoguesEnd for the last one. BoxOff closes the conversation, gives control back and moves
 * TalkNumber on. Meanwhile update glides the chat camera of the current conversation, if it has
 * one. What the player sees is changed through the shared helpers, which receive the box's widgets
 * bundled in a ConversationView.
 */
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

// TalkNumber, DialogNumber and levelUp are running state and are not described; start resets the
// first two.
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

ChatBox::LevelTalk* ChatBox::conversation(const GameManager& gm) {
    LevelNumber* level = at(Lvl_Num, gm.Level, "Lvl_Num", *this);
    return level ? at(level->talk, TalkNumber, "Lvl_Num talk", *this) : nullptr;
}

// A non-null result means that conversation() found an entry too, which Statement relies on when
// it dereferences it.
const Dialogues* ChatBox::line(const GameManager& gm) {
    LevelTalk* talk = conversation(gm);
    return talk ? at(talk->chatNum, DialogNumber, "Lvl_Num talk chatNum", *this) : nullptr;
}

// Runs every frame, so it tests the ranges itself instead of going through at(), which reports a
// bad index.
ChatBox::LevelTalk* ChatBox::conversationIfAny() {
    const GameManager* gm = GM.get();
    if (!gm) return nullptr;
    int level = gm->Level;
    if (level < 0 || level >= static_cast<int>(Lvl_Num.size())) return nullptr;
    auto& talks = Lvl_Num[level].talk;
    if (TalkNumber < 0 || TalkNumber >= static_cast<int>(talks.size())) return nullptr;
    return &talks[TalkNumber];
}

// ---- Lines ----------------------------------------------------------------------------------

ConversationView ChatBox::view(GameManager& gm) const {
    return {gm, DialogBox, NextBtn, D_OffBtn, Dialogtext, DialogPhoto, *this};
}

void ChatBox::Statement() {
    GameManager* gm = gameManager(GM, *this);
    const Dialogues* shown = gm ? line(*gm) : nullptr;
    if (!shown) return;
    showLine(view(*gm), *shown);
    int lines = static_cast<int>(conversation(*gm)->chatNum.size());
    if (DialogNumber < lines - 1)
        WorkingDialogues();
    else
        DialoguesEnd();
}

void ChatBox::WorkingDialogues() {
    GameManager* gm = gameManager(GM, *this);
    LevelTalk* talk = gm ? conversation(*gm) : nullptr;
    const Dialogues* shown = talk ? line(*gm) : nullptr;
    if (!shown) return;
    if (talk->CameraRun) switchToChatCamera(*gm, *talk, true);
    openForLine(view(*gm), *shown);
    startRoutine(EnableButton());
    // Moved on only after the line has been used, so between calls DialogNumber names the line to
    // show next.
    ++DialogNumber;
}

void ChatBox::DialoguesEnd() {
    GameManager* gm = gameManager(GM, *this);
    const Dialogues* shown = gm ? line(*gm) : nullptr;
    if (!shown) return;
    // The win is only noted here; BoxOff acts on it once the player closes the box.
    if (openForLastLine(view(*gm), *shown)) levelUp = true;
    startRoutine(EndDialogueEnable());
    // The next conversation starts at its first line. TalkNumber stays put, because BoxOff still
    // has to look up this conversation.
    DialogNumber = 0;
}

// showLine hid the button, so the player cannot move on until the reading time has passed.
Routine ChatBox::EnableButton() {
    co_await wait(kReadingSeconds);
    setActive(NextBtn, true);
}

Routine ChatBox::EndDialogueEnable() {
    co_await wait(kReadingSeconds);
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

// The main camera takes the opposite state of the chat camera, so the same call serves opening and
// closing.
void ChatBox::switchToChatCamera(GameManager& gm, const LevelTalk& talk, bool on) {
    if (Camera* camera = required(talk.ChatCamera, "Lvl_Num talk ChatCamera", *this))
        camera->object().setActive(on);
    setActive(gm.MainCamera, !on);
}

// ---- Close ----------------------------------------------------------------------------------

void ChatBox::BoxOff() {
    GameManager* gm = gameManager(GM, *this);
    if (!gm) return;
    ConversationView shown = view(*gm);
    // WalkAfterChat goes in by reference and is cleared there once the models have been told to
    // walk.
    endTalk(shown, WalkAfterChat, Models);
    if (LevelTalk* talk = conversation(*gm); talk && talk->CameraRun)
        switchToChatCamera(*gm, *talk, false);
    // Must come before the branch below: it calls CharacterControls, and backToDriving then
    // switches the on-foot controls off again.
    closeBox(shown);
    if (InCar) {
        InCar = false;
        backToDriving(*gm);
    } else {
        gm->GuiOn();
        gm->CharacterControlsOn();
    }
    // Comes after both branches because it hides the controls and the interface that they may just
    // have switched on.
    if (levelUp) winAfterTalk(shown, GM);
    setEnabled(false);
    // Last, since the camera switch above still needs the old index.
    ++TalkNumber;
}

// The player keeps driving: the on-foot controls and the play-mode widgets stay hidden.
void ChatBox::backToDriving(GameManager& gm) {
    gm.CharacterControlsOff();
    if (Canvas* canvas = required(gm.DrivingCanvas, "GameManager DrivingCanvas", *this))
        canvas->setEnabled(true);
}

}  // namespace fd::game
