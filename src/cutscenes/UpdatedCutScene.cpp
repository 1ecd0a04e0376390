/*
 * Runs a flight on two tracks that share its fields: update glides and aims the camera frame by
 * frame, while the SceneEndFade routine times the flight and then carries out the ending that
 * ending() picks from the flags. SkipAllScenes rewrites those flags and starts AllSkip, which
 * closes the flight without waiting out its time. Both routines let the screen fade before they
 * rearrange cameras and objects. Without a game manager start launches no routine, so only the
 * glide runs.
 */
#include "cutscenes/UpdatedCutScene.h"

#include <algorithm>

#include <glm/common.hpp>

#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/lists.h"
#include "common/step.h"
#include "level/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace fd::game {

namespace {
// The flight lasts its time constant and this much longer: the glide slows towards its end.
constexpr float kFlightTail = 4.0f;
}  // namespace

// GM is not described; start looks it up through gameManager.
void UpdatedCutScene::describe(Describe<UpdatedCutScene>& d) {
    d.field("Camera", &UpdatedCutScene::Camera)
        .field("FinalPoint", &UpdatedCutScene::FinalPoint)
        .field("CameraLookAt", &UpdatedCutScene::CameraLookAt)
        .field("SceneTime", &UpdatedCutScene::SceneTime)
        .field("MergeScene", &UpdatedCutScene::MergeScene)
        .field("MergedScene", &UpdatedCutScene::MergedScene)
        .field("LastScene", &UpdatedCutScene::LastScene)
        .field("StartSceneInstruction", &UpdatedCutScene::StartSceneInstruction)
        .field("MiddleScene", &UpdatedCutScene::MiddleScene)
        .field("CarCam", &UpdatedCutScene::CarCam)
        .field("PersonCam", &UpdatedCutScene::PersonCam)
        .field("EnableSt", &UpdatedCutScene::EnableSt)
        .field("DisableSt", &UpdatedCutScene::DisableSt)
        .field("EnableEnd", &UpdatedCutScene::EnableEnd)
        .field("DisableEnd", &UpdatedCutScene::DisableEnd);
    d.op("EnableStart", &UpdatedCutScene::EnableStart)
        .op("DisableStart", &UpdatedCutScene::DisableStart)
        .op("EnableLast", &UpdatedCutScene::EnableLast)
        .op("DisableLast", &UpdatedCutScene::DisableLast)
        .op("SkipAllScenes", &UpdatedCutScene::SkipAllScenes);
}

void UpdatedCutScene::start() {
    GameManager* gm = gameManager(GM, *this);
    // These two results are dropped because update tests both references itself, every frame, and
    // does without a missing one.
    required(Camera, "Camera", *this);
    required(FinalPoint, "FinalPoint", *this);
    if (!gm) return;
    setActive(gm->MainCamera, false);
    setActive(gm->CarCamera, false);
    startRoutine(SceneEndFade());
    skip = gm->CutSceneSkipButton;
    // MiddleScene alone decides this, even when MergeScene or StartSceneInstruction outranks it in
    // ending().
    if (!MiddleScene) showPanel(true);
    if (Button* button = required(skip, "the game manager's CutSceneSkipButton", *this)) {
        showSkipButton(true);
        // The button is shared by every flight; once this one is gone its listener is idle.
        button->addListener([self = Ref<UpdatedCutScene>(this)] {
            if (UpdatedCutScene* flight = self.get()) flight->SkipAllScenes();
        });
    }
}

void UpdatedCutScene::update() {
    Object* camera = Camera.get();
    if (!camera) return;
    if (Object* look = CameraLookAt.get()) camera->lookAt(look->position());
    // A skip stops the camera's travel but not its aim, which is still renewed above.
    if (SKIP) return;
    Object* end = FinalPoint.get();
    if (!end) return;
    // Each frame covers delta / SceneTime of the distance still left, so the camera slows as it
    // nears the end. With SceneTime 2 and frames of 0.02 s that is 1% a frame, and about 95% of
    // the way is done after the full wait of 6 s. The clamp keeps a long frame from overshooting;
    // a SceneTime of zero or less jumps straight to the end.
    float factor =
        SceneTime > 0.0f ? std::clamp(world().time().delta() / SceneTime, 0.0f, 1.0f) : 1.0f;
    camera->setPosition(glm::mix(camera->position(), end->position(), factor));
}

// ---- The lists --------------------------------------------------------------------------------

void UpdatedCutScene::EnableStart() {
    applyEnables(EnableSt);
}
void UpdatedCutScene::DisableStart() {
    applyDisables(DisableSt);
}
void UpdatedCutScene::EnableLast() {
    applyEnables(EnableEnd);
}
void UpdatedCutScene::DisableLast() {
    applyDisables(DisableEnd);
}

// The disable pass runs second, so it has the last word on an object named in both lists.
void UpdatedCutScene::applyStartLists() {
    EnableStart();
    DisableStart();
}

void UpdatedCutScene::applyEndLists() {
    EnableLast();
    DisableLast();
}

// ---- The end of the flight ------------------------------------------------------------------

Routine UpdatedCutScene::SceneEndFade() {
    applyStartLists();
    // The length is fixed when the wait begins; a later change to SceneTime does not alter it.
    co_await wait(SceneTime + kFlightTail);
    showSkipButton(false);
    // Read only after the wait, because a skip may have changed the flags meanwhile. None leaves
    // here with no fade, no end lists and no removal.
    Ending chosen = ending();
    if (chosen == Ending::None || !GM) co_return;
    co_await fadeThenWait(*GM);
    switch (chosen) {
        case Ending::Chain:
            chainOn();
            break;
        case Ending::HandOver:
            handOver();
            // With either flag set, handOver has already removed the flight. With neither, it
            // lives on to hide the panel a second later.
            if (PersonCam || CarCam) break;
            co_await wait(1.0);
            showPanel(false);
            break;
        case Ending::Middle:
            endMiddleFlight();
            break;
        case Ending::None:
            break;
    }
}

// The order of the tests is the precedence: a flight with both MergeScene and MiddleScene set
// chains on, and its skip is not treated as a middle one.
UpdatedCutScene::Ending UpdatedCutScene::ending() const {
    if (MergeScene) return Ending::Chain;
    if (StartSceneInstruction) return Ending::HandOver;
    if (MiddleScene) return Ending::Middle;
    return Ending::None;
}

// Switches on neither play camera itself, since the next flight takes the view.
void UpdatedCutScene::chainOn() {
    if (Object* next = required(MergedScene, "MergedScene", *this)) next->setActive(true);
    applyEndLists();
    removeSelf();
}

// The end lists run first and again after a play camera is switched on, so they can still override
// that camera's state.
void UpdatedCutScene::handOver() {
    applyEndLists();
    setActive(Camera, false);
    if (PersonCam) playOnFoot();
    if (CarCam) {
        setActive(GM->CarCamera, true);
        applyEndLists();
        GM->LevelInstructions();
        removeSelf();
    }
}

// Unlike handOver, this calls neither LevelInstructions nor LevelPositions, and both cameras may
// come on if both flags are set.
void UpdatedCutScene::endMiddleFlight() {
    if (PersonCam) setActive(GM->MainCamera, true);
    if (CarCam) setActive(GM->CarCamera, true);
    applyEndLists();
    showPanel(false);
    removeSelf();
}

// The on-foot hand-over: the play camera, the instructions, the father on the start point.
void UpdatedCutScene::playOnFoot() {
    setActive(GM->MainCamera, true);
    GM->LevelInstructions();
    GM->LevelPositions();
    applyEndLists();
    removeSelf();
}

// ---- Skipping ---------------------------------------------------------------------------------

// A flight in the middle of a level skips to its own end: play goes on where it stands (in the
// car, say), with no instructions and nobody moved to the level's start point.
void UpdatedCutScene::SkipAllScenes() {
    // Clearing MergeScene and setting StartSceneInstruction makes ending() return HandOver from
    // now on, so AllSkip cannot mistake the flight for a middle one.
    if (ending() != Ending::Middle) {
        MergeScene = false;
        SceneTime = 0.0f;
        StartSceneInstruction = true;
        PersonCam = true;
    }
    SKIP = true;
    showSkipButton(false);
    startRoutine(AllSkip());
}

Routine UpdatedCutScene::AllSkip() {
    if (!GM) co_return;
    co_await fadeThenWait(*GM);
    if (ending() == Ending::Middle) {
        endMiddleFlight();
        co_return;
    }
    // A chain skipped early still shows what its last flight leaves switched on.
    if (Object* last = LastScene.get()) {
        // Only the enabling lists of the last flight are used. This flight's own end lists still
        // run in both branches, because playOnFoot applies them.
        if (auto* lastFlight = last->getComponent<UpdatedCutScene>()) {
            lastFlight->EnableLast();
            lastFlight->EnableStart();
        } else {
            configError(*this, "LastScene has no UpdatedCutScene");
        }
    } else {
        applyEndLists();
    }
    setActive(Camera, false);
    playOnFoot();
}

void UpdatedCutScene::showSkipButton(bool shown) {
    if (Button* button = skip.get()) button->object().setActive(shown);
}

void UpdatedCutScene::showPanel(bool shown) {
    if (!GM) return;
    if (Animator* panel = required(GM->CutScenePanel, "the game manager's CutScenePanel", *this))
        panel->object().setActive(shown);
}

void UpdatedCutScene::removeSelf() {
    world().destroy(object());
}

}  // namespace fd::game
