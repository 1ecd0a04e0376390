/*
 * Starts and stops a character's walk by switching its NavMeshTest and NavAgent together. The two
 * starting functions go through walkParts, which demands both parts before anything is changed,
 * while stopping and asking accept a character that lacks them.
 */
#include "characters/walk.h"

#include "characters/NavMeshTest.h"
#include "common/config.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_agent.h"

namespace fd::game {

namespace {

struct WalkParts {
    NavMeshTest* walker;
    NavAgent* agent;
};

// The walker and agent of `character`, or nothing (logged against `owner`) when one is missing.
std::optional<WalkParts> walkParts(Object& character, const Component& owner) {
    auto* walker = character.getComponent<NavMeshTest>();
    auto* agent = character.getComponent<NavAgent>();
    if (walker && agent) return WalkParts{walker, agent};
    // With both parts missing, the message names only the walker.
    configError(owner, "'" + character.path() + "' has no " +
                           (walker ? "navigation agent" : "NavMeshTest walker"));
    return std::nullopt;
}

}  // namespace

void sendWalking(Object& character, const Ref<Object>& destination, const Component& owner) {
    auto parts = walkParts(character, owner);
    if (!parts) return;
    // The destination goes in before the walker is enabled, so it never runs towards the previous
    // one.
    parts->walker->Destination = destination;
    parts->agent->setEnabled(true);
    parts->walker->setEnabled(true);
}

void startWalking(Object& character, const Component& owner) {
    auto parts = walkParts(character, owner);
    if (!parts) return;
    parts->agent->setEnabled(true);
    parts->walker->setEnabled(true);
}

void stopWalking(Object& character) {
    // Each part is handled on its own and a missing one is not logged, so this may be called on a
    // character that cannot walk.
    if (auto* agent = character.getComponent<NavAgent>()) agent->setEnabled(false);
    if (auto* walker = character.getComponent<NavMeshTest>()) walker->setEnabled(false);
    if (auto* animator = character.getComponent<Animator>()) {
        animator->setBool("walk", false);
        animator->setBool("run", false);
    }
}

bool stillWalking(const Object& character) {
    auto* walker = character.getComponent<NavMeshTest>();
    return walker && walker->isActiveAndEnabled();
}

}  // namespace fd::game
