#pragma once
// Steps every conversation shares, wherever its lines come from.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace fd::game {

struct Dialogues;

// Plays the line's animations: the father's (`Me`, on `father`) and the other speaker's
// (`Other`, on its `OtherPerson`).
void animateSpeakers(const Dialogues& line, Object* father, const Component& owner);
// Stops the conversation move of the main camera, the right-hand one first; only one of them.
void handConversationCameraBack(Object* mainCamera);
// Lets every set character of `models` walk on to the destination it already has.
void letWalk(const std::vector<Ref<Object>>& models, const Component& owner);

}  // namespace fd::game
