/*
 * Holds the steps that a dialogue box goes through, with the box's parts passed in as a
 * ConversationView. For each line showLine fills in text, picture and animations, then openForLine
 * or openForLastLine opens the box. On closing, endTalk releases the conversation camera, closeBox
 * hides the box, and winAfterTalk follows if the level was won.
 */
#include "dialogue/conversation.h"

#include "characters/Texturing.h"
#include "characters/walk.h"
#include "common/animators.h"
#include "common/config.h"
#include "common/lists.h"
#include "common/step.h"
#include "dialogue/CameraMoveLeft.h"
#include "dialogue/CameraMoveRight.h"
#include "level/GameManager.h"
#include "platform/anim/animator.h"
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

namespace {
void openOverHiddenControls(const ConversationView& view) {
    view.gm.GuiOff();
    view.gm.CharacterControlsOff();
    setActive(view.box, true);
}

// The speaker's picture in today's clothes; the outfit switcher sits beside the game manager.
std::shared_ptr<Sprite> portraitOf(GameManager& gm, const std::shared_ptr<Sprite>& img) {
    // Without a Texturing component the picture is used as it is.
    const auto* dressing = gm.object().getComponent<Texturing>();
    return dressing ? dressing->dressedPortrait(img) : img;
}

}  // namespace

void showLine(const ConversationView& view, const Dialogues& line) {
    // Hidden for every line; the caller brings it back after the reading time.
    setActive(view.next, false);
    animateSpeakers(line, view.gm.Player.get(), view.owner);
    if (Text* text = required(view.text, "Dialogtext", view.owner)) text->setText(line.chat);
    if (Image* photo = required(view.photo, "DialogPhoto", view.owner))
        photo->setSprite(portraitOf(view.gm, line.img));
}

void openForLine(const ConversationView& view, const Dialogues& line) {
    setActive(line.AfterTalkCheckPoint, true);
    openOverHiddenControls(view);
    setActive(view.close, false);
}

// Returns whether this line wins the level, for the caller to keep until the box closes.
bool openForLastLine(const ConversationView& view, const Dialogues& line) {
    openOverHiddenControls(view);
    setActive(view.next, false);
    setActive(view.close, false);  // still shown from an earlier conversation; it waits its second
    setActive(line.AfterTalkCheckPoint, true);
    return line.AllowWin;
}

void endTalk(const ConversationView& view, bool& walkAfterChat,
             const std::vector<Ref<Object>>& models) {
    handConversationCameraBack(view.gm.MainCamera.get());
    if (!walkAfterChat) return;
    letWalk(models, view.owner);
    // Cleared through the reference so that a later close does not set the models walking again.
    walkAfterChat = false;
}

void closeBox(const ConversationView& view) {
    setActive(view.box, false);
    view.gm.CharacterControls();
}

// Belongs after closeBox, whose CharacterControls call would otherwise come after the controls are
// switched off here.
void winAfterTalk(const ConversationView& view, Ref<GameManager>& GM) {
    completeLevel(GM, view.owner);
    view.gm.CharacterControlsOff();
    view.gm.GuiOff();
    // The manager reports its own missing driving canvas.
    if (Canvas* canvas = view.gm.DrivingCanvas.get()) canvas->setEnabled(false);
}

// Me and Other are independent, so one line can animate both speakers. OtherPerson is required
// only when Other is set, so a line without a partner reports nothing missing.
void animateSpeakers(const Dialogues& line, Object* father, const Component& owner) {
    if (line.Me)
        if (Animator* animator = animatorOf(father, owner)) animator->play(line.PlayerAnim);
    if (line.Other)
        if (Animator* animator =
                animatorOf(required(line.OtherPerson, "OtherPerson", owner), owner))
            animator->play(line.OppAnim);
}

// Only a mover with chat set is stopped, since a plain move swings back on its own timer. The
// right one is tried first, and at most one is stopped.
void handConversationCameraBack(Object* mainCamera) {
    if (!mainCamera) return;
    auto* right = mainCamera->getComponent<CameraMoveRight>();
    auto* left = mainCamera->getComponent<CameraMoveLeft>();
    if (right && right->chat)
        right->FunStopChat();
    else if (left && left->chat)
        left->FunStopChat();
}

// Empty references in the list are skipped without a report.
void letWalk(const std::vector<Ref<Object>>& models, const Component& owner) {
    for (const Ref<Object>& model : models)
        if (Object* character = model.get()) startWalking(*character, owner);
}

}  // namespace fd::game
