/*
 * Both ops run the same routine, pass(), with a different child and a different sign for the
 * sideways force. The ball is moved by forces on a fixed timetable and its position is never
 * checked, so the waits and the forces have to be tuned together.
 */
#include "activities/FootBall.h"

#include "activities/activity_step.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"

namespace fd::game {

namespace {
constexpr vec3 kWorldForward{0.0f, 0.0f, 1.0f};
constexpr vec3 kWorldRight{1.0f, 0.0f, 0.0f};
constexpr vec3 kWorldUp{0.0f, 1.0f, 0.0f};
}  // namespace

void FootBall::describe(Describe<FootBall>& d) {
    d.field("Daughter", &FootBall::Daughter)
        .field("Son", &FootBall::Son)
        .field("Player", &FootBall::Player)
        .field("kick", &FootBall::kick)
        .field("Ins", &FootBall::Ins)
        .op("FatherToDaughter", &FootBall::FatherToDaughter)
        .op("FatherToSon", &FootBall::FatherToSon);
}

void FootBall::start() {
    gameManager(GM, *this);
}

void FootBall::FatherToDaughter() {
    startRoutine(FatherKickingDaughter());
}

void FootBall::FatherToSon() {
    startRoutine(FatherKickingSon());
}

Routine FootBall::FatherKickingDaughter() {
    // Not a coroutine itself: it hands on the routine that pass() creates, and the caller starts
    // it.
    return pass(Daughter, -1.0f);
}

Routine FootBall::FatherKickingSon() {
    return pass(Son, 1.0f);
}

// There and back: 11.6 seconds, the pass counted when the ball has reached the child.
Routine FootBall::pass(Ref<Object> child, float side) {
    // This only turns the ball; push() works along the world axes, so the flight does not follow
    // from it. A missing child skips the turn and the pass still goes on.
    if (Object* receiver = required(child, "Daughter or Son", *this))
        object().lookAt(receiver->position());
    co_await wait(1.0);
    playClip(required(Player, "Player", *this), kick, *this);
    co_await wait(1.4);
    push(kWorldForward, side);
    co_await wait(4.0);
    // Reached after 1.0 + 1.4 + 4.0 = 6.4 seconds; the way back takes the other 5.2.
    ++count;
    setStopped(true);
    co_await wait(0.2);
    // A kinematic body ignores forces, so the ball has to be released before the return push.
    setStopped(false);
    co_await wait(0.8);
    push(-kWorldForward, -side);
    co_await wait(4.0);
    setStopped(true);
    co_await wait(0.2);
    setStopped(false);
}

void FootBall::push(vec3 along, float side) {
    auto* body = object().getComponent<Rigidbody>();
    if (!body) return configError(*this, "the ball has no rigid body");
    // A pass to the daughter pushes with x -250, y 50, z 800, and its return with x 250, y 50, z
    // -800: the lift is the same both ways.
    body->addForce(along * kAlongForce);
    body->addForce(kWorldRight * side * kSideForce);
    body->addForce(kWorldUp * kLiftForce);
}

void FootBall::setStopped(bool stopped) {
    if (auto* body = object().getComponent<Rigidbody>()) body->setKinematic(stopped);
}

}  // namespace fd::game
