/*
 * Plays a timed sequence for one character: a pause, the pose, a wait of DelayTime, the object
 * lists, another pause and the handing on. The Player flag picks the branch at both ends. When it
 * is set, the joystick is hidden and later given back, and Next is activated; otherwise the
 * character is sent walking to Next_Dest.
 */
#include "activities/PickTray.h"

#include "activities/activity_step.h"
#include "characters/walk.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"

namespace fd::game {

void PickTray::describe(Describe<PickTray>& d) {
    d.field("Next", &PickTray::Next)
        .field("EnableObjects", &PickTray::EnableObjects)
        .field("DisableObjects", &PickTray::DisableObjects)
        .field("DelayTime", &PickTray::DelayTime)
        .field("DropTray", &PickTray::DropTray)
        .field("OneHand", &PickTray::OneHand)
        .field("Player", &PickTray::Player)
        .field("Character", &PickTray::Character)
        .required()
        .field("Next_Dest", &PickTray::Next_Dest)
        .op("Enables", &PickTray::Enables)
        .op("Disables", &PickTray::Disables);
}

void PickTray::start() {
    gameManager(GM, *this);
}

// The configured character itself, whatever its tag; nobody else.
void PickTray::onTriggerEnter(Collider& other) {
    // Compared by object identity, so with no Character set nobody can start the step.
    if (Character && &other.bodyObject() == Character.get()) startRoutine(EnableDisables());
}

Routine PickTray::EnableDisables() {
    setJoystick(false);
    co_await wait(kSettleSeconds);
    takePose();
    co_await wait(DelayTime);
    Enables();
    Disables();
    co_await wait(kSettleSeconds);
    handOn();
    finishOneShot(*this);
}

void PickTray::setJoystick(bool shown) {
    // Does nothing for other characters, so EnableDisables can call it without checking the flag
    // itself.
    if (!Player) return;
    if (GameManager* gm = gameManager(GM, *this)) setActive(gm->JoyStick, shown);
}

// Putting a tray down takes up the pose and ends both in the same frame: empty hands.
void PickTray::takePose() {
    Animator* animator = animatorOf(required(Character, "Character", *this), *this);
    if (!animator) return;
    animator->setBool(OneHand ? "OneHandTray" : "tray", true);
    // With OneHand and DropTray both set, OneHandTray goes true and then false, and "tray" is
    // cleared too, so either earlier pose ends.
    if (!DropTray) return;
    animator->setBool("tray", false);
    animator->setBool("OneHandTray", false);
}

void PickTray::handOn() {
    if (Player) {
        setJoystick(true);
        activateNext(Next, *this);
        return;
    }
    // Next_Dest is optional: without one the character simply stays where it is.
    Object* destination = Next_Dest.get();
    Object* character = required(Character, "Character", *this);
    if (!destination || !character) return;
    destination->setActive(true);
    sendWalking(*character, Next_Dest, *this);
}

void PickTray::Enables() {
    applyEnables(EnableObjects);
}

void PickTray::Disables() {
    applyDisables(DisableObjects);
}

}  // namespace fd::game
