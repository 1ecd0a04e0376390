#include "level/LevelEnbalesDisables.h"

#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/lists.h"
#include "common/step.h"
#include "dialogue/conversation.h"
#include "level/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace fd::game {

void Dialogues::describe(Describe<Dialogues>& d) {
    d.field("chat", &Dialogues::chat)
        .field("img", &Dialogues::img)
        .field("AllowWin", &Dialogues::AllowWin)
        .field("AfterTalkCheckPoint", &Dialogues::AfterTalkCheckPoint)
        .field("Me", &Dialogues::Me)
        .field("PlayerAnim", &Dialogues::PlayerAnim)
        .field("Other", &Dialogues::Other)
        .field("OtherPerson", &Dialogues::OtherPerson)
        .field("OppAnim", &Dialogues::OppAnim);
}

void LevelTalk::describe(Describe<LevelTalk>& d) {
    d.field("chatNum", &LevelTalk::chatNum);
}

void LevelEnbalesDisables::describe(Describe<LevelEnbalesDisables>& d) {
    d.field("LevelPosition", &LevelEnbalesDisables::LevelPosition)
        .field("Level_Enables", &LevelEnbalesDisables::Level_Enables)
        .field("Level_Disables", &LevelEnbalesDisables::Level_Disables)
        .field("talk", &LevelEnbalesDisables::talk)
        .field("InstructionAtStart", &LevelEnbalesDisables::InstructionAtStart)
        .field("Models", &LevelEnbalesDisables::Models)
        .field("PlayerStartingAnimation", &LevelEnbalesDisables::PlayerStartingAnimation);
    d.op("Statement", &LevelEnbalesDisables::Statement)
        .op("BoxOff", &LevelEnbalesDisables::BoxOff)
        .op("Enables", &LevelEnbalesDisables::Enables)
        .op("Disables", &LevelEnbalesDisables::Disables);
}

namespace {

// Adds `operation` of the zone as a click listener of the button on `button`, for the life of
// the scene.
void listen(const Ref<Object>& button, const char* field, LevelEnbalesDisables& zone,
            void (LevelEnbalesDisables::*operation)()) {
    Object* o = required(button, field, zone);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    if (!b) {
        if (o) configError(zone, std::string(field) + " has no button");
        return;
    }
    b->addListener([self = Ref<LevelEnbalesDisables>(zone), operation] {
        if (self) (self.get()->*operation)();
    });
}

}  // namespace

void LevelEnbalesDisables::start() {
    Enables();
    Disables();
    dialogueNum = 0;
    talkNum = 0;
    if (!gameManager(GM, *this)) return;
    listen(GM->NextBtn, "NextBtn", *this, &LevelEnbalesDisables::Statement);
    listen(GM->D_OffBtn, "D_OffBtn", *this, &LevelEnbalesDisables::BoxOff);
}

void LevelEnbalesDisables::Enables() {
    applyEnables(Level_Enables);
}

void LevelEnbalesDisables::Disables() {
    applyDisables(Level_Disables);
}

const Dialogues* LevelEnbalesDisables::currentLine() {
    LevelTalk* conversation = at(talk, talkNum, "talk", *this);
    return conversation ? at(conversation->chatNum, dialogueNum, "talk chatNum", *this) : nullptr;
}

void LevelEnbalesDisables::Statement() {
    const Dialogues* line = currentLine();
    if (!line) return;
    line_ = line;
    setActive(GM->NextBtn, false);
    animateSpeakers(*line, GM->Player.get(), *this);
    showLine(*line);
    int lines = static_cast<int>(talk[talkNum].chatNum.size());
    if (dialogueNum < lines - 1)
        WorkingDialogues();
    else
        DialoguesEnd();
}

void LevelEnbalesDisables::showLine(const Dialogues& line) {
    GM->Dialogtext->setText(line.chat);
    GM->DialogPhoto->setSprite(line.img);
}

void LevelEnbalesDisables::WorkingDialogues() {
    if (!line_) return;
    setActive(line_->AfterTalkCheckPoint, true);
    GM->GuiOff();
    GM->CharacterControlsOff();
    setActive(GM->DialogBox, true);
    startRoutine(EnableButton());
    setActive(GM->D_OffBtn, false);
    ++dialogueNum;
}

void LevelEnbalesDisables::DialoguesEnd() {
    if (!line_) return;
    GM->GuiOff();
    GM->CharacterControlsOff();
    setActive(GM->DialogBox, true);
    setActive(GM->NextBtn, false);
    startRoutine(EndDialogueEnable());
    if (line_->AllowWin) levelUp = true;
    setActive(line_->AfterTalkCheckPoint, true);
    dialogueNum = 0;
}

Routine LevelEnbalesDisables::EnableButton() {
    co_await wait(1.0);
    setActive(GM->NextBtn, true);
}

Routine LevelEnbalesDisables::EndDialogueEnable() {
    co_await wait(1.0);
    setActive(GM->D_OffBtn, true);
}

void LevelEnbalesDisables::BoxOff() {
    handConversationCameraBack(GM->MainCamera.get());
    if (WalkAfterChat) {
        letWalk(Models, *this);
        WalkAfterChat = false;
    }
    setActive(GM->DialogBox, false);
    GM->CharacterControls();
    GM->GuiOn();
    GM->CharacterControlsOn();
    if (levelUp) {
        completeLevel(GM, *this);
        GM->CharacterControlsOff();
        GM->GuiOff();
        GM->DrivingCanvas->setEnabled(false);
    }
    ++talkNum;
}

void LevelEnbalesDisables::PlayerAnimationAtInstructions(Animator* PlayerAnim) {
    if (!PlayerStartingAnimation.empty() && PlayerAnim) PlayerAnim->play(PlayerStartingAnimation);
}

}  // namespace fd::game
