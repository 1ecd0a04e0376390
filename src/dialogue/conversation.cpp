#include "dialogue/conversation.h"

#include "characters/walk.h"
#include "common/animators.h"
#include "common/config.h"
#include "dialogue/CameraMoveLeft.h"
#include "dialogue/CameraMoveRight.h"
#include "level/LevelEnbalesDisables.h"
#include "platform/anim/animator.h"

namespace fd::game {

void animateSpeakers(const Dialogues& line, Object* father, const Component& owner) {
    if (line.Me)
        if (Animator* animator = animatorOf(father, owner)) animator->play(line.PlayerAnim);
    if (line.Other)
        if (Animator* animator =
                animatorOf(required(line.OtherPerson, "OtherPerson", owner), owner))
            animator->play(line.OppAnim);
}

void handConversationCameraBack(Object* mainCamera) {
    if (!mainCamera) return;
    auto* right = mainCamera->getComponent<CameraMoveRight>();
    auto* left = mainCamera->getComponent<CameraMoveLeft>();
    if (right && right->chat)
        right->FunStopChat();
    else if (left && left->chat)
        left->FunStopChat();
}

void letWalk(const std::vector<Ref<Object>>& models, const Component& owner) {
    for (const Ref<Object>& model : models)
        if (Object* character = model.get()) startWalking(*character, owner);
}

}  // namespace fd::game
