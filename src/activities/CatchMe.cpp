#include "activities/CatchMe.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "activities/activity_step.h"
#include "characters/NavMeshTest.h"
#include "characters/Player.h"
#include "characters/PlayerInputControllerC.h"
#include "characters/walk.h"
#include "platform/core/world.h"
#include "platform/nav/nav_agent.h"
#include "platform/ui/text.h"

namespace fd::game {

int CatchMe::count = 0;

namespace {

// A run is safe when the child passes every point of it this many seconds before the father
// could be there.
constexpr float kSafeLead = 0.2f;
// How near the father comes before he has the child.
constexpr float kReach = 1.2f;
// The points of a run looked at, this far apart.
constexpr float kRunStep = 0.5f;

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

float flatDistance(const Object& a, const Object& b) {
    return glm::length(flat(a.position() - b.position()));
}

// The child running from the father, at the pace he goes (walking or sprinting), on the ground.
struct Pursuit {
    vec3 child;
    vec3 childVelocity;
    float childSpeed;
    float childAcceleration;
    vec3 father;
    float fatherSpeed;

    // How many seconds before the father the child is at the worst point of a run to `place`:
    // below 0, he could cut it off there. A run that turns the child round starts late: about
    // half the time its velocity takes to swing round is lost.
    float lead(const Object& place) const {
        vec3 run = flat(place.position()) - child;
        float length = glm::length(run);
        if (length <= 0.0f) return 0.0f;
        vec3 wanted = run / length * childSpeed;
        float turning = glm::length(wanted - childVelocity) / childAcceleration * 0.5f;
        float worst = 1e9f;
        for (float along = 0.0f; along < length + kRunStep; along += kRunStep) {
            float ran = std::min(along, length);
            vec3 point = child + run * (ran / length);
            float hisTime = (glm::length(point - father) - kReach) / fatherSpeed;
            worst = std::min(worst, hisTime - turning - ran / childSpeed);
        }
        return worst;
    }
};

// A place to run to and how good the run is.
struct Run {
    Object* place = nullptr;
    float lead = 0.0f;
    bool safe() const { return lead > kSafeLead; }
};

// The place farthest from the father among the safe runs; cornered, the run with the most
// lead. Never a place the child has almost reached.
Run bestRun(const std::vector<Ref<Object>>& places, const Pursuit& pursuit) {
    Run best;
    float bestScore = 0.0f;
    for (const Ref<Object>& entry : places) {
        Object* place = entry.get();
        if (!place ||
            glm::length(flat(place->position()) - pursuit.child) <= CatchMe::kTurnOffDistance)
            continue;
        Run run{place, pursuit.lead(*place)};
        float score = run.safe() ? glm::length(flat(place->position()) - pursuit.father) : run.lead;
        if (!best.place || (run.safe() && !best.safe()) ||
            (run.safe() == best.safe() && score > bestScore)) {
            best = run;
            bestScore = score;
        }
    }
    return best;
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
    stayOnTheChild();
}

// While the father is near, the child keeps running to a place away from him. A run he could
// now cut off is given up for a better one, and so is a place almost reached: the child turns
// off before it, rather than stopping with him at its heels.
void CatchMe::update() {
    if (caught_) return;  // the volume goes at the end of this frame
    Object* child = Me.get();
    GameManager* gm = GM.get();
    Object* father = gm ? gm->Player.get() : nullptr;
    auto* agent = child ? child->getComponent<NavAgent>() : nullptr;
    auto* walker = child ? child->getComponent<NavMeshTest>() : nullptr;
    auto* legs = father ? father->getComponent<PlayerInputControllerC>() : nullptr;
    if (!agent || !walker || !legs || !father->activeInHierarchy()) return;
    if (flatDistance(*child, *father) > kNoticeDistance) return;
    Pursuit pursuit{flat(child->position()),  flat(agent->velocity()),
                    agent->speed(),           agent->acceleration(),
                    flat(father->position()), legs->sprint ? legs->sprintSpeed : legs->walkSpeed};
    Object* running = walker->enabled() ? walker->Destination.get() : nullptr;
    bool almostThere = running && flatDistance(*child, *running) <= kTurnOffDistance;
    Run current{running, running ? pursuit.lead(*running) : 0.0f};
    if (running && !almostThere && current.safe()) return;
    Run best = bestRun(RunPlaces, pursuit);
    // Cornered, it keeps to its run unless another is clearly better: no dithering.
    bool better = almostThere || !running || best.safe() || best.lead > current.lead + kSafeLead;
    if (best.place && best.place != running && better) sendWalking(*child, best.place, *this);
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
    if (Object* child = required(Me, "Me", *this)) stopWalking(*child);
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
