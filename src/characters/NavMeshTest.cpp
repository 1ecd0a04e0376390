/*
 * Sends the agent to the destination's current place every frame, so a destination that moves is
 * followed. Arrival and a missing agent or destination both end in `halt`, which disables the
 * agent and this component, so another walk needs both enabled again.
 */
#include "characters/NavMeshTest.h"

#include <glm/geometric.hpp>

#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "level/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/nav/nav_agent.h"

namespace fd::game {

namespace {
constexpr int kSlowLevel = 17;
constexpr float kSlowSpeed = 3.0f;
constexpr int kRunningLevel = 20;
}  // namespace

void NavMeshTest::describe(Describe<NavMeshTest>& d) {
    d.field("Destination", &NavMeshTest::Destination).field("dog", &NavMeshTest::dog);
}

void NavMeshTest::start() {
    agent = getComponent<NavAgent>();
    gameManager(GM, *this, Missing::IsFine);
    if (!agent) configError(*this, "the walker has no navigation agent");
    if (agent && level() == kSlowLevel) agent->setSpeed(kSlowSpeed);
}

void NavMeshTest::update() {
    Object* destination = Destination.get();
    if (!agent || !destination) {
        configError(*this, !agent ? "the walker has no navigation agent"
                                  : "Destination is not set: the walk is dropped");
        halt();
        return;
    }
    agent->setDestination(destination->position());
    // A `dog` leaves before the distance is measured, so only a missing agent or destination halts
    // it.
    if (dog) return;
    distance = glm::distance(object().position(), destination->position());
    if (distance > kArrival) {
        if (auto* animator = getComponent<Animator>())
            animator->setBool(level() == kRunningLevel ? "run" : "walk", true);
    } else {
        halt();
    }
}

void NavMeshTest::halt() {
    if (auto* animator = getComponent<Animator>()) {
        // Both flags are cleared because the level decided which one was set.
        animator->setBool("walk", false);
        animator->setBool("run", false);
    }
    if (agent) agent->setEnabled(false);
    setEnabled(false);
}

int NavMeshTest::level() const {
    // -1 matches neither special level, so without a game manager the agent keeps its speed and
    // the animation is "walk".
    return GM ? GM->Level : -1;
}

}  // namespace fd::game
