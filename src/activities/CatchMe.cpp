#include "activities/CatchMe.h"

#include <glm/geometric.hpp>
#include <string>

#include "activities/activity_step.h"
#include "characters/NavMeshTest.h"
#include "characters/Player.h"
#include "characters/walk.h"
#include "platform/core/world.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/ui/text.h"

namespace fd::game {

int CatchMe::count = 0;

namespace {

// The game manager of the play that `CatchMe::count` counts for: a new play (a new scene, so
// a new game manager) counts from 0 again.
Ref<GameManager>& countedPlay() {
    static Ref<GameManager> play;
    return play;
}

void countFromZeroInANewPlay(GameManager* gm) {
    if (countedPlay().get() == gm) return;
    countedPlay() = gm;
    CatchMe::count = 0;
}

// The child reads where the father is heading this far ahead.
constexpr float kLookAhead = 0.25f;
// A place this much farther from him than the one it is going to makes the child turn.
constexpr float kSwitchMargin = 0.5f;

float flatDistance(const Object& a, const Object& b) {
    return glm::length(flat(a.position() - b.position()));
}

// Where the father will be in a moment, at the pace and the way he goes.
vec3 fatherAhead(const Object& father) {
    auto* mover = father.getComponent<CharacterMover>();
    vec3 velocity = mover ? flat(mover->velocity()) : vec3(0.0f);
    return flat(father.position()) + velocity * kLookAhead;
}

// A caught child stands where it was caught: it must not pin the father against a wall.
void stopBlocking(Object& child) {
    for (Collider* c : child.getComponents<Collider>())
        if (!c->isTrigger()) c->setEnabled(false);
}

}  // namespace

void CatchMe::describe(Describe<CatchMe>& d) {
    d.field("Me", &CatchMe::Me)
        .required()
        .field("ShowTextPanel", &CatchMe::ShowTextPanel)
        .required()
        .field("RunPlaces", &CatchMe::RunPlaces)
        .required()
        .minCount(2);
}

void CatchMe::start() {
    countFromZeroInANewPlay(gameManager(GM, *this));
    if (auto* agent = Me ? Me->getComponent<NavAgent>() : nullptr)
        agent->setAcceleration(kDodgeAcceleration);
    stayOnTheChild();
}

// While the father is near, the child runs on round its ring, place by place, the way that
// takes it farther from him, and waits at the place farthest from him until he comes round.
// Going only to the next place either way, it never runs past him.
void CatchMe::update() {
    if (caught_) return;  // the volume goes at the end of this frame
    Object* child = Me.get();
    GameManager* gm = GM.get();
    Object* father = gm ? gm->Player.get() : nullptr;
    auto* walker = child ? child->getComponent<NavMeshTest>() : nullptr;
    if (!walker || !father || !father->activeInHierarchy()) return;
    if (flatDistance(*child, *father) > kNoticeDistance) return;
    Object* place = nextPlaceAwayFrom(fatherAhead(*father), *child, *walker);
    if (!place) return;
    bool there = flatDistance(*child, *place) <= NavMeshTest::kArrival;
    bool runningThere = walker->enabled() && walker->Destination.get() == place;
    if (there && walker->enabled())
        stopWalking(*child);  // not on to a place chosen while he stood elsewhere
    else if (!there && !runningThere)
        sendWalking(*child, place, *this);
}

// Of the place nearest the child and its two neighbours round the ring, the one farthest from
// him. Two about as far: the one it is going to, not dithering between them.
Object* CatchMe::nextPlaceAwayFrom(vec3 father, const Object& child,
                                   const NavMeshTest& walker) const {
    int nearest = nearestPlace(flat(child.position()));
    if (nearest < 0) return nullptr;
    const Object* going = walker.enabled() ? walker.Destination.get() : nullptr;
    int count = static_cast<int>(RunPlaces.size());
    Object* best = nullptr;
    float bestDistance = 0.0f;
    for (int step : {-1, 0, 1}) {
        Object* place = RunPlaces[(nearest + step + count) % count].get();
        if (!place) continue;
        float distance = glm::length(flat(place->position()) - father);
        if (place == going) distance += kSwitchMargin;
        if (!best || distance > bestDistance) {
            best = place;
            bestDistance = distance;
        }
    }
    return best;
}

int CatchMe::nearestPlace(vec3 point) const {
    int nearest = -1;
    float nearestDistance = 0.0f;
    for (int i = 0; i < static_cast<int>(RunPlaces.size()); ++i) {
        const Object* place = RunPlaces[i].get();
        float distance = place ? glm::length(flat(place->position()) - point) : 0.0f;
        if (place && (nearest < 0 || distance < nearestDistance)) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// After the child has moved this frame, so the volume is always where the child is.
void CatchMe::lateUpdate() {
    stayOnTheChild();
}

void CatchMe::stayOnTheChild() {
    if (Object* child = Me.get()) object().setPosition(child->position());
}

void CatchMe::onTriggerEnter(Collider& other) {
    if (!isPlayer(other) || caught_) return;
    caught_ = true;
    countFromZeroInANewPlay(gameManager(GM, *this));
    ++count;
    showCount();
    if (Object* child = required(Me, "Me", *this)) {
        stopWalking(*child);
        stopBlocking(*child);
    }
    countTheCatch();
    finishOneShot(*this);
}

void CatchMe::showCount() {
    Object* panel = required(ShowTextPanel, "ShowTextPanel", *this);
    if (!panel) return;
    panel->setActive(true);
    Object* line = panel->child(0);
    auto* label = line ? line->getComponent<Text>() : nullptr;
    if (!label) return configError(*this, "ShowTextPanel's first child has no text label");
    label->setText("You Caught " + std::to_string(count) + " out of 2");
}

void CatchMe::countTheCatch() {
    GameManager* gm = gameManager(GM, *this);
    Object* father = gm ? required(gm->Player, "GM.Player", *this) : nullptr;
    auto* counter = father ? father->getComponent<Player>() : nullptr;
    if (father && !counter) configError(*this, "the father has no Player component");
    if (counter) counter->PlayerCatchCounter();
}

}  // namespace fd::game
