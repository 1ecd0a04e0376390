/*
 * Small operations that level steps are assembled from: recognising the player, handing on to the
 * next object, closing or reopening volumes, ending the level, fading and playing a clip. They
 * keep no state; what they need comes in as arguments.
 */
#include "common/step.h"

#include "common/animators.h"
#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "level/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace fd::game {

bool isPlayer(const Collider& other) {
    // The tag is read from the body's object, not from the object of the touching collider.
    return other.bodyObject().compareTag(kPlayerTag);
}

void activateNext(const Ref<Object>& Next, const Component& step) {
    if (Object* next = required(Next, "Next", step)) next->setActive(true);
}

void finishOneShot(Component& step) {
    step.world().destroy(step.object());
}

namespace {
void switchOwnVolume(Component& step, bool on) {
    // The cast matches every kind of collider, so an object with several volumes has them all
    // switched.
    for (const auto& c : step.object().components())
        if (auto* volume = dynamic_cast<Collider*>(c.get())) volume->setEnabled(on);
}
}  // namespace

void closeOwnVolume(Component& step) {
    switchOwnVolume(step, false);
}

void reopenOwnVolume(Component& step) {
    switchOwnVolume(step, true);
}

void completeLevel(Ref<GameManager>& GM, const Component& step) {
    if (GameManager* gm = gameManager(GM, step)) gm->LevelComplete();
}

WaitSeconds fadeThenWait(GameManager& gm) {
    // The fade starts at once, but the wait only takes effect when the caller co_awaits the
    // returned value.
    gm.ImageFade();
    return wait(kFadeCoveredSeconds);
}

void playClip(Object* character, const std::string& clip, const Component& step) {
    // An empty name means no clip, and returns before a missing animator could be logged.
    if (clip.empty()) return;
    if (Animator* animator = animatorOf(character, step)) animator->play(clip);
}

}  // namespace fd::game
