/*
 * Runs a zone's talk over two counters: talkNum picks the conversation, dialogueNum the line.
 * Statement shows a line and hands over to WorkingDialogues or DialoguesEnd, which open the box
 * and switch on the fitting button after a reading pause. The next button calls Statement again;
 * the off button calls BoxOff, which ends the talk and moves on to the next conversation. start
 * has to run first, since it resets the counters and connects both buttons.
 */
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
        // required has already logged an unset or missing object, so only an object without a
        // Button is reported here.
        if (o) configError(zone, std::string(field) + " has no button");
        return;
    }
    // The listener holds a Ref, not a plain pointer, so a click after the zone is destroyed does
    // nothing.
    b->addListener([self = Ref<LevelEnbalesDisables>(zone), operation] {
        if (self) (self.get()->*operation)();
    });
}

}  // namespace

void LevelEnbalesDisables::start() {
    // Switching comes before the game manager lookup, so it happens even when that fails; an
    // object in both lists ends up inactive.
    Enables();
    Disables();
    dialogueNum = 0;
    talkNum = 0;
    GameManager* gm = gameManager(GM, *this);
    if (!gm) return;
    listen(gm->NextBtn, "NextBtn", *this, &LevelEnbalesDisables::Statement);
    listen(gm->D_OffBtn, "D_OffBtn", *this, &LevelEnbalesDisables::BoxOff);
}

void LevelEnbalesDisables::Enables() {
    applyEnables(Level_Enables);
}

void LevelEnbalesDisables::Disables() {
    applyDisables(Level_Disables);
}

const Dialogues* LevelEnbalesDisables::currentLine() {
    // Past the last conversation this logs a configuration error and gives nullptr, and Statement
    // then shows nothing.
    LevelTalk* conversation = at(talk, talkNum, "talk", *this);
    return conversation ? at(conversation->chatNum, dialogueNum, "talk chatNum", *this) : nullptr;
}

const LevelTalk* LevelEnbalesDisables::talkInProgress() const {
    return talkNum >= 0 && talkNum < static_cast<int>(talk.size()) ? &talk[talkNum] : nullptr;
}

ConversationView LevelEnbalesDisables::view(GameManager& gm) const {
    return {gm, gm.DialogBox, gm.NextBtn, gm.D_OffBtn, gm.Dialogtext, gm.DialogPhoto, *this};
}

void LevelEnbalesDisables::Statement() {
    GameManager* gm = gameManager(GM, *this);
    const Dialogues* line = gm ? currentLine() : nullptr;
    if (!line) return;
    // line_ points into talk, so the talk lists must not be resized while a line is up.
    line_ = line;
    showLine(view(*gm), *line);
    // With three lines, dialogueNum 0 and 1 go to WorkingDialogues and 2 to DialoguesEnd; a single
    // line goes straight to DialoguesEnd.
    int lines = static_cast<int>(talk[talkNum].chatNum.size());
    if (dialogueNum < lines - 1)
        WorkingDialogues();
    else
        DialoguesEnd();
}

void LevelEnbalesDisables::WorkingDialogues() {
    GameManager* gm = gameManager(GM, *this);
    if (!gm || !line_) return;
    openForLine(view(*gm), *line_);
    startRoutine(EnableButton());
    ++dialogueNum;
}

void LevelEnbalesDisables::DialoguesEnd() {
    GameManager* gm = gameManager(GM, *this);
    if (!gm || !line_) return;
    // The win is only noted here; BoxOff acts on it when the box is closed.
    if (openForLastLine(view(*gm), *line_)) levelUp = true;
    startRoutine(EndDialogueEnable());
    dialogueNum = 0;
}

Routine LevelEnbalesDisables::EnableButton() {
    co_await wait(kReadingSeconds);
    // GM is read again after the wait, as the game manager may be gone by then.
    if (GameManager* gm = GM.get()) setActive(gm->NextBtn, true);
}

Routine LevelEnbalesDisables::EndDialogueEnable() {
    co_await wait(kReadingSeconds);
    if (GameManager* gm = GM.get()) setActive(gm->D_OffBtn, true);
}

void LevelEnbalesDisables::BoxOff() {
    GameManager* gm = gameManager(GM, *this);
    if (!gm) return;
    ConversationView shown = view(*gm);
    endTalk(shown, WalkAfterChat, Models);
    closeBox(shown);
    gm->GuiOn();
    gm->CharacterControlsOn();
    if (levelUp) winAfterTalk(shown, GM);
    // Counted last, so talkInProgress still gives the finished conversation during the calls
    // above.
    ++talkNum;
}

void LevelEnbalesDisables::PlayerAnimationAtInstructions(Animator* PlayerAnim) {
    if (!PlayerStartingAnimation.empty() && PlayerAnim) PlayerAnim->play(PlayerStartingAnimation);
}

}  // namespace fd::game
