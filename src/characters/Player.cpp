/*
 * Drives the clothes changes, the catch count and the cleaning pause. While a tagged spot overlaps
 * the father, `onTriggerStay` shows its button and remembers the spot in `temp`; a change
 * operation then hides the button, destroys that spot and starts a scene. The three scenes differ
 * only in the arguments they give to `changeClothes`. The game manager is looked up where it is
 * needed, since there is no `start` to do it.
 */
#include "characters/Player.h"

#include <string>

#include "characters/Texturing.h"
#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/lists.h"
#include "level/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace fd::game {

namespace {
constexpr float kCameraBeforeChange = 1.0f;
constexpr float kCameraAfterChange = 2.0f;
}  // namespace

void Player::describe(Describe<Player>& d) {
    d.field("counter", &Player::counter)
        .field("SonBtn", &Player::SonBtn)
        .field("FatherBtn", &Player::FatherBtn)
        .field("DaughterBtn", &Player::DaughterBtn)
        .field("SonCam", &Player::SonCam)
        .field("DadCam", &Player::DadCam)
        .field("DaughterCam", &Player::DaughterCam)
        .field("Next1", &Player::Next1)
        .field("Next2", &Player::Next2)
        .field("Next3", &Player::Next3)
        .field("Dest1", &Player::Dest1)
        .field("Dest2", &Player::Dest2)
        .field("Dest3", &Player::Dest3)
        .op("SonChangeClothes", &Player::SonChangeClothes)
        .op("FahterChangeClothes", &Player::FahterChangeClothes)
        .op("DaughterChangeClothes", &Player::DaughterChangeClothes)
        .op("PlayerCatchCounter", &Player::PlayerCatchCounter)
        .op("Clean", &Player::Clean);
}

void Player::onTriggerStay(Collider& other) {
    Object& spot = other.bodyObject();
    if (Ref<Object>* button = buttonFor(spot)) {
        setActive(*button, true);
        // `temp` holds the spot reported last, and `consumeSpot` destroys that one. Leaving a spot
        // hides its button but does not clear `temp`.
        temp = &spot;
    }
}

void Player::onTriggerExit(Collider& other) {
    if (Ref<Object>* button = buttonFor(other.bodyObject())) setActive(*button, false);
}

Ref<Object>* Player::buttonFor(const Object& spot) {
    if (spot.compareTag("Son")) return &SonBtn;
    if (spot.compareTag("Father")) return &FatherBtn;
    if (spot.compareTag("Daughter")) return &DaughterBtn;
    return nullptr;
}

void Player::SonChangeClothes() {
    consumeSpot(SonBtn);
    startRoutine(SonCutScene());
}

void Player::FahterChangeClothes() {
    consumeSpot(FatherBtn);
    startRoutine(FstherCutScene());
}

void Player::DaughterChangeClothes() {
    consumeSpot(DaughterBtn);
    startRoutine(DaughterCutScene());
}

// The spot goes, so its button does not come back.
void Player::consumeSpot(Ref<Object>& button) {
    // The button has to be hidden by hand here, rather than by relying on an exit call for a spot
    // that is being destroyed.
    setActive(button, false);
    if (Object* spot = temp.get()) world().destroy(*spot);
}

Routine Player::SonCutScene() {
    // The numbers are in the order father, son, daughter. Played after the father's scene, which
    // sets 2, 2, 0, this one puts the father back to 0.
    return changeClothes(SonCam, false, {0, 2, 0}, Next1, Dest1);
}

Routine Player::FstherCutScene() {
    return changeClothes(DadCam, true, {2, 2, 0}, Next2, Dest2);
}

Routine Player::DaughterCutScene() {
    // Of the three scenes only this one gives the daughter outfit 2, so a son's or father's scene
    // played later resets her to 0.
    return changeClothes(DaughterCam, true, {2, 2, 2}, Next3, Dest3);
}

// Every change dresses all three members, so the outcome depends on the order of the scenes.
Routine Player::changeClothes(Ref<Object> camera, bool hideJoystick, Outfits outfits,
                              Ref<Object> next, Ref<Object> destination) {
    // The parameters are taken by value because the coroutine uses them after its waits, when the
    // caller's arguments may be gone. The camera is up for 3 seconds in all, with the new textures
    // set after the first.
    setActive(camera, true);
    if (hideJoystick) setJoystickShown(false);
    co_await wait(kCameraBeforeChange);
    GameManager* gm = gameManager(GM, *this);
    auto* texturing = gm ? gm->getComponent<Texturing>() : nullptr;
    if (texturing) {
        texturing->setEnabled(true);
        texturing->AllModelTexturesChange(outfits.father, outfits.son, outfits.daughter);
    } else if (gm) {
        configError(*this, "the game manager has no Texturing");
    }
    co_await wait(kCameraAfterChange);
    setActive(camera, false);
    setActive(next, true);
    setActive(destination, true);
    // This also runs for the son's scene, which never hid the joystick, so a joystick hidden by
    // something else is shown again here.
    setJoystickShown(true);
}

void Player::PlayerCatchCounter() {
    ++counter;
    log::info("{}", counter);
    // Testing for equality starts the success routine once: a third catch raises the counter to 3
    // and does nothing more. As `counter` is a described field, a scene that sets it to 1 wins on
    // the first catch.
    if (counter != kCatchesToWin) return;
    if (GameManager* gm = gameManager(GM, *this)) gm->startRoutine(gm->LevelSuccessful());
}

void Player::Clean() {
    startRoutine(WaitforSafai());
}

// The cleaning animation itself moves the father for the pause. It takes the joystick alone
// and gives it back only to walking controls still up: a task's late list or the level's end
// may have taken them all meanwhile.
Routine Player::WaitforSafai() {
    setJoystickShown(false);
    setFatherRootMotion(true);
    co_await wait(kCleaningSeconds);
    setFatherRootMotion(false);
    if (otherWalkingControlsShown()) setJoystickShown(true);
}

// The answer is false when there is no game manager, and the joystick then stays hidden.
bool Player::otherWalkingControlsShown() const {
    const GameManager* gm = GM.get();
    if (!gm) return false;
    for (const Ref<Object>& control : gm->CharacterGUI)
        if (control.get() != gm->JoyStick.get() && control && control->activeSelf()) return true;
    return false;
}

void Player::setJoystickShown(bool shown) {
    if (GameManager* gm = gameManager(GM, *this)) setActive(gm->JoyStick, shown);
}

void Player::setFatherRootMotion(bool on) {
    GameManager* gm = gameManager(GM, *this);
    // Root motion is switched on the body named by `GM.Player`, which is not assumed to be this
    // object.
    Object* father = gm ? required(gm->Player, "GM.Player", *this) : nullptr;
    auto* animator = father ? father->getComponent<Animator>() : nullptr;
    if (animator)
        animator->setApplyRootMotion(on);
    else if (father)
        configError(*this, "the father has no animator");
}

}  // namespace fd::game
