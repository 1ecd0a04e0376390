/*
 * Drives one gameplay scene from the level number stored in Prefs. start() activates the matching
 * zone, applies the level's set-up and may start the typed instructions; StartOk() then hands over
 * the controls. LevelComplete() or ToBeContinued() leads to the success panel, after which
 * NextLevel() or HomeSuccess() stores the win and loads another scene. Timed sequences are
 * routines that suspend between steps. They share the world's time scale, which panels set to 0
 * and which their closing methods or the next start() set back to 1, and the Player reference,
 * which the set-up changes to Father.
 */
#include "level/GameManager.h"

#include "ads/AdvertManager.h"
#include "characters/Player.h"
#include "characters/Texturing.h"
#include "common/Quest.h"
#include "common/car_drag.h"
#include "common/click_sound.h"
#include "common/config.h"
#include "common/fade_group.h"
#include "common/levels.h"
#include "common/lists.h"
#include "common/text.h"
#include "cutscenes/EyeCutScene.h"
#include "level/CLProgress.h"
#include "level/LevelEnbalesDisables.h"
#include "level/LevelSetup.h"
#include "level/gameplay_checks.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/kits/driving/car_controller.h"
#include "platform/kits/minimap/minimap.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "world/PlayerCar.h"

namespace fd::game {

namespace {

// Calls one operation of the shared ad manager; without one (a scene started on its own) the
// moment simply passes.
void ads(void (AdvertManager::*operation)()) {
    if (AdvertManager* manager = AdvertManager::instance()) (manager->*operation)();
}

// Switches the whole object that holds the canvas, whereas setDrivingCanvas() switches the
// component alone. An unset canvas is passed over without a report.
void showCanvas(const Ref<Canvas>& canvas, bool shown) {
    if (Canvas* c = canvas.get()) c->object().setActive(shown);
}

}  // namespace

void GameManager::describe(Describe<GameManager>& d) {
    // Level and PlayerPosition are not described because start() fills them, from Prefs and from
    // the active zone. The other public fields are required, and CatMat needs at least one entry
    // because CatTexturing() indexes into it.
    d.field("LevelZones", &GameManager::LevelZones)
        .required()
        .field("PlayModeGUI", &GameManager::PlayModeGUI)
        .required()
        .field("CarGUI", &GameManager::CarGUI)
        .required()
        .field("CharacterGUI", &GameManager::CharacterGUI)
        .required()
        .field("MainCamera", &GameManager::MainCamera)
        .required()
        .field("SuccessCam", &GameManager::SuccessCam)
        .required()
        .field("Car", &GameManager::Car)
        .required()
        .field("Player", &GameManager::Player)
        .required()
        .field("CarCamera", &GameManager::CarCamera)
        .required()
        .field("Click", &GameManager::Click)
        .required()
        .field("EyeCutScene", &GameManager::EyeCutScene)
        .required()
        .field("JoyStick", &GameManager::JoyStick)
        .required()
        .field("Cat", &GameManager::Cat)
        .required()
        .field("CatMat", &GameManager::CatMat)
        .required()
        .minCount(1)
        .field("f_Image", &GameManager::f_Image)
        .required()
        .field("CarInButton", &GameManager::CarInButton)
        .required()
        .field("StartView", &GameManager::StartView)
        .required()
        .field("StatementText", &GameManager::StatementText)
        .required()
        .field("OkButton", &GameManager::OkButton)
        .required()
        .field("DrivingCanvas", &GameManager::DrivingCanvas)
        .required()
        .field("Map", &GameManager::Map)
        .required()
        .field("InfoText", &GameManager::InfoText)
        .required()
        .field("WinEndText", &GameManager::WinEndText)
        .required()
        .field("DanceBtns", &GameManager::DanceBtns)
        .required()
        .field("CutSceneSkipButton", &GameManager::CutSceneSkipButton)
        .required()
        .field("CutScenePanel", &GameManager::CutScenePanel)
        .required()
        .field("Promo1", &GameManager::Promo1)
        .required()
        .field("Promo2", &GameManager::Promo2)
        .required()
        .field("PopupCanvas", &GameManager::PopupCanvas)
        .required()
        .field("Instruction", &GameManager::Instruction)
        .required()
        .field("Win", &GameManager::Win)
        .required()
        .field("Loose", &GameManager::Loose)
        .required()
        .field("Pause", &GameManager::Pause)
        .required()
        .field("Info", &GameManager::Info)
        .required()
        .field("WinEnd", &GameManager::WinEnd)
        .required()
        .field("Father", &GameManager::Father)
        .required()
        .field("Mother", &GameManager::Mother)
        .required()
        .field("Son", &GameManager::Son)
        .required()
        .field("Daughter", &GameManager::Daughter)
        .required()
        .field("Gym_Exercise", &GameManager::Gym_Exercise)
        .required()
        .field("ExerciseFill", &GameManager::ExerciseFill)
        .required()
        .field("NextBtn", &GameManager::NextBtn)
        .required()
        .field("Dialogtext", &GameManager::Dialogtext)
        .required()
        .field("DialogPhoto", &GameManager::DialogPhoto)
        .required()
        .field("DialogBox", &GameManager::DialogBox)
        .required()
        .field("D_OffBtn", &GameManager::D_OffBtn)
        .required();
    // The zones, the siblings and the objects the manager drives, as a whole.
    d.check(&checkGameplayBounds);
    // The operations are void methods without parameters. Routines are reached through plain
    // starters, such as ImageFade() for fading().
    d.op("LetsView", &GameManager::LetsView)
        .op("GuiOn", &GameManager::GuiOn)
        .op("GuiOff", &GameManager::GuiOff)
        .op("CharacterControlsOn", &GameManager::CharacterControlsOn)
        .op("CharacterControlsOff", &GameManager::CharacterControlsOff)
        .op("CharacterControls", &GameManager::CharacterControls)
        .op("CarControls", &GameManager::CarControls)
        .op("GetInCar", &GameManager::GetInCar)
        .op("ImageFade", &GameManager::ImageFade)
        .op("LevelInstructions", &GameManager::LevelInstructions)
        .op("StartOk", &GameManager::StartOk)
        .op("LevelInfo", &GameManager::LevelInfo)
        .op("InfoOk", &GameManager::InfoOk)
        .op("LevelPositions", &GameManager::LevelPositions)
        .op("Chatting", &GameManager::Chatting)
        .op("LevelComplete", &GameManager::LevelComplete)
        .op("ToBeContinued", &GameManager::ToBeContinued)
        .op("PauseMenu", &GameManager::PauseMenu)
        .op("Resume", &GameManager::Resume)
        .op("Restart", &GameManager::Restart)
        .op("Home", &GameManager::Home)
        .op("NextLevel", &GameManager::NextLevel)
        .op("HomeSuccess", &GameManager::HomeSuccess)
        .op("ButtonClick", &GameManager::ButtonClick)
        .op("rateUs", &GameManager::rateUs);
}

// ---- Scene start ----------------------------------------------------------------------------

void GameManager::start() {
    // The pause and end panels leave the scale at 0 when their buttons load another scene, so a
    // new gameplay scene has to set time running again first.
    setTimeScale(1.0f);
    Level = world().service<Prefs>().getInt("Level");
    LetsView();
    GuiOff();
    CharacterControlsOff();
    if (!levelInRange()) {
        // After the last level "Level" holds 40; a damaged store may hold anything. Either way
        // there is no zone to play, so the player picks one; progress stays as it is.
        log::warn("stored level {} has no zone (levels 0..{}); going to the level selection", Level,
                  static_cast<int>(LevelZones.size()) - 1);
        loadScene("LevelSelector");
        return;
    }
    // Looked up before LevelRequirement(), which reports a missing Texturing when the level has a
    // set-up row.
    texturing_ = getComponent<fd::game::Texturing>();
    activateOnlyZone(Level);
    Object* zone = activeZone();
    PlayerPosition = zone ? zone->getComponent<LevelEnbalesDisables>() : nullptr;
    if (!PlayerPosition) {
        // A zone not built yet has nothing to play: the player picks another level.
        configError(*this, "the zone of level " + std::to_string(Level) +
                               " has no LevelEnbalesDisables; going to the level selection");
        loadScene("LevelSelector");
        return;
    }
    // Needs PlayerPosition, which LevelPositions() reads for the spawn point. It also has to
    // precede Instructions(), which takes its animator from Player, and PlayerAssign() settles
    // Player in here.
    LevelRequirement();
    if (PlayerPosition->InstructionAtStart) startRoutine(Instructions());
}

// Takes down the banner that LevelSuccessful() may have put up, whichever button ends the scene.
void GameManager::onDestroy() {
    ads(&AdvertManager::HideSuccessBanner);
}

// The size is cast to int so that a negative Level compares as negative instead of turning into a
// huge unsigned number. With 40 zones, 39 passes the size test and 40 fails it.
bool GameManager::levelInRange() const {
    return Level >= 0 && Level < static_cast<int>(LevelZones.size()) && Level < kLevelCount;
}

// The result is null for a level out of range and also for a zone entry that is not set, so
// callers test one pointer for both cases.
Object* GameManager::activeZone() const {
    return levelInRange() ? LevelZones[Level].get() : nullptr;
}

// Goes through the whole list, so zones left active in the scene are switched off too. The check
// after the loop reads Level, not the parameter, so the two must be equal, as they are in the call
// from start().
void GameManager::activateOnlyZone(int level) {
    for (size_t i = 0; i < LevelZones.size(); ++i)
        setActive(LevelZones[i], static_cast<int>(i) == level);
    if (!activeZone())
        configError(*this, "LevelZones entry " + std::to_string(level) + " is not set");
}

// ---- Opening view and fades -----------------------------------------------------------------

void GameManager::LetsView() {
    // The view is made opaque and active before the routine starts, because ViewRoutine() fades
    // from whatever alpha it finds and would end at once at 0.
    CanvasGroup* view = fadeGroup(StartView, "StartView", *this);
    if (!view) return;
    view->setAlpha(1.0f);
    view->object().setActive(true);
    startRoutine(ViewRoutine());
}

Routine GameManager::ViewRoutine() {
    Ref<CanvasGroup> view = fadeGroup(StartView, "StartView", *this);
    // About 100 steps of 0.01 take alpha from 1 to 0, with waits that add up to roughly 0.05
    // seconds. The reference is tested again on each pass because the group may go away while the
    // routine is suspended.
    while (view && view->alpha() > 0.0f) {
        view->setAlpha(view->alpha() - 0.01f);
        co_await wait(0.0005);
    }
    if (view) view->object().setActive(false);
}

void GameManager::ImageFade() {
    startRoutine(fading());
}

// Covers the screen, holds the cover for one second, then starts unFading() to clear it.
Routine GameManager::fading() {
    Ref<CanvasGroup> fade = fadeGroup(f_Image, "f_Image", *this);
    if (!fade) co_return;
    fade->object().setActive(true);
    fade->setAlpha(0.0f);
    // Twenty steps of 0.05 make 1.0; the 21st makes up for float rounding that could leave the sum
    // just short of full cover.
    for (int step = 0; step < 21; ++step) {
        fade->setAlpha(fade->alpha() + 0.05f);
        co_await wait(0.005);
    }
    co_await wait(1.0);
    startRoutine(unFading());
}

// Sets its own starting state, active and fully opaque, so it does not depend on the exact alpha
// that fading() ended with.
Routine GameManager::unFading() {
    Ref<CanvasGroup> fade = fadeGroup(f_Image, "f_Image", *this);
    if (!fade) co_return;
    fade->object().setActive(true);
    fade->setAlpha(1.0f);
    // The 21 steps subtract 1.05 in total, enough to reach 0 despite rounding, before the object
    // is switched off.
    for (int step = 0; step < 21; ++step) {
        fade->setAlpha(fade->alpha() - 0.05f);
        co_await wait(0.005);
    }
    fade->object().setActive(false);
}

// ---- Control groups -------------------------------------------------------------------------

void GameManager::setMinimapShown(bool shown) {
    // The map object itself is left active; its animator receives the "show" flag and decides how
    // the map appears.
    Object* map = required(Map, "Map", *this);
    if (!map) return;
    if (auto* animator = map->getComponent<Animator>())
        animator->setBool("show", shown);
    else
        configError(*this, "Map has no animator");
}

// Disables the canvases under the zone and leaves their objects alone, so the zone's other
// components are not switched off with them.
void GameManager::hideZoneWidgets() {
    if (Object* zone = activeZone())
        for (Canvas* canvas : zone->getComponentsInChildren<Canvas>(true))
            canvas->setEnabled(false);
}

void GameManager::setDrivingCanvas(bool enabled) {
    if (Canvas* canvas = required(DrivingCanvas, "DrivingCanvas", *this))
        canvas->setEnabled(enabled);
}

void GameManager::GuiOn() {
    applyEnables(PlayModeGUI);
    setMinimapShown(true);
}

void GameManager::GuiOff() {
    applyDisables(PlayModeGUI);
    setMinimapShown(false);
}

void GameManager::CharacterControlsOn() {
    applyEnables(CharacterGUI);
}

void GameManager::CharacterControlsOff() {
    applyDisables(CharacterGUI);
}

// Goes further than CharacterControlsOn(): it also turns the driving canvas off and the minimap
// on, as fits a return from the car to walking.
void GameManager::CharacterControls() {
    applyEnables(CharacterGUI);
    setDrivingCanvas(false);
    setMinimapShown(true);
}

// Counterpart of CharacterControls(). It switches the interface only; GetInCar() changes the
// cameras, the player and the car itself.
void GameManager::CarControls() {
    applyEnables(CarGUI);
    setDrivingCanvas(true);
    setMinimapShown(true);
}

void GameManager::GetInCar() {
    // The car camera comes on before the main camera goes off, so there is no moment between the
    // two calls with both switched off.
    setActive(CarCamera, true);
    setActive(MainCamera, false);
    setActive(Player, false);
    Object* car = required(Car, "Car", *this);
    if (!car) return;
    // From here the map follows the car instead of the father, whom PlayerAssign() had set as its
    // target.
    if (Object* map = Map.get())
        if (auto* minimap = map->getComponent<Minimap>()) minimap->setTarget(car);
    if (auto* controller = car->getComponent<CarController>())
        controller->setEnabled(true);
    else
        configError(*this, "Car has no car controller");
    setCarDrag(*car, kRollingDrag, *this);
}

// ---- Instructions and info ------------------------------------------------------------------

void GameManager::LevelInstructions() {
    startRoutine(Instructions());
}

// Plays the opening pose, waits two seconds, opens an empty panel, types the level's statement and
// offers the OK button. It ends with time stopped, and StartOk() is the step that sets it running
// again.
Routine GameManager::Instructions() {
    if (Animator* panel = CutScenePanel.get(); panel && panel->object().activeInHierarchy())
        panel->play("reverse");
    Animator* playerAnimator = Player ? Player->getComponent<Animator>() : nullptr;
    if (PlayerPosition) PlayerPosition->PlayerAnimationAtInstructions(playerAnimator);
    // Comes after the zone has chosen the animation, so root motion ends up off whatever that call
    // did to the setting.
    if (playerAnimator) playerAnimator->setApplyRootMotion(false);
    setActive(MainCamera, true);
    co_await wait(2.0);

    showCanvas(PopupCanvas, true);
    setActive(Instruction, true);
    setActive(OkButton, false);  // shown by an earlier sequence; it waits for the whole text
    if (Text* statement = required(StatementText, "StatementText", *this)) statement->setText("");
    std::string text;
    if (Quest* quest = getComponent<Quest>()) {
        // When the quest has no statement for this level, text stays empty, the typing loop runs
        // zero times and the OK button still appears.
        if (const std::string* statement =
                at(quest->LevelStatements, Level, "LevelStatements", *quest))
            text = *statement;
    } else {
        configError(*this, "no Quest beside the game manager");
    }
    co_await wait(1.0);

    // The text is split into UTF-8 characters, not bytes, because a letter such as é takes two
    // bytes and half of it would be invalid text. A statement of 40 characters takes about 40 x
    // 0.05 = 2 seconds, with a click for each one.
    for (const std::string& character : utf8Characters(text)) {
        // Fetched again on each pass, since the text object may go away during the wait.
        Text* statement = StatementText.get();
        if (!statement) break;  // reported above; the OK button still comes
        statement->setText(statement->text() + character);
        ButtonClick();
        co_await wait(0.05);
    }
    co_await wait(0.4);
    setActive(OkButton, true);
    // The last step of the sequence, after all its waits.
    setTimeScale(0.0f);
}

void GameManager::StartOk() {
    setTimeScale(1.0f);
    // Level 0 is excluded by name because 0 % 2 is also 0. Levels 2, 4 and 6 make the call; levels
    // 0, 1 and 3 do not.
    if (Level != 0 && Level % 2 == 0) ads(&AdvertManager::StartInstuctions);
    setActive(Instruction, false);
    showCanvas(PopupCanvas, false);
    // Turns back on the two groups that start() switched off, so the player gets the controls
    // after confirming the instructions.
    GuiOn();
    CharacterControlsOn();
}

void GameManager::LevelInfo() {
    Text* info = required(InfoText, "InfoText", *this);
    Text* statement = required(StatementText, "StatementText", *this);
    // Reuses what Instructions() typed, so opening the panel during the typing copies the part
    // written so far.
    if (info && statement) info->setText(statement->text());
    showCanvas(PopupCanvas, true);
    setActive(Info, true);
    setTimeScale(0.0f);
}

void GameManager::InfoOk() {
    showCanvas(PopupCanvas, false);
    setActive(Info, false);
    setTimeScale(1.0f);
}

// ---- Per-level set-up -----------------------------------------------------------------------

void GameManager::LevelRequirement() {
    // A level without a row skips the texture and spawn steps, but still gets its player and its
    // cat material.
    const LevelSetup* row = levelSetup(Level);
    if (row) {
        if (fd::game::Texturing* texturing = required(texturing_, "Texturing", *this)) {
            texturing->setEnabled(true);
            texturing->AllModelTexturesChange(row->father, row->son, row->daughter);
            if (row->carColour) texturing->CarColor();
        }
        // These steps run before PlayerAssign(), so waking the component and moving to the spawn
        // point act on the object the scene put in Player, not on Father unless they are the same.
        if (row->playerComponent) wakePlayerComponent();
        if (row->boardingSpot) showBoardingSpot();
        if (row->spawnPoint) LevelPositions();
    }
    PlayerAssign();
    CatTexturing();
}

// The Player component of the character the scene put in `Player`, before PlayerAssign.
void GameManager::wakePlayerComponent() {
    Object* player = required(Player, "Player", *this);
    if (!player) return;
    if (auto* component = player->getComponent<fd::game::Player>())
        component->setEnabled(true);
    else
        configError(*this, "'" + player->path() + "' has no Player component");
}

// The spot beside the car where the father boards; it carries a minimap marker.
void GameManager::showBoardingSpot() {
    Object* car = required(Car, "Car", *this);
    if (!car) return;
    if (auto* playerCar = car->getComponent<PlayerCar>())
        setActive(playerCar->SitPlayer, true);
    else
        configError(*this, "Car has no PlayerCar");
}

// Moves whichever object Player holds at the time: the scene's own choice during set-up, Father
// when called after PlayerAssign(). Position and rotation are both copied, and nothing moves
// unless both objects exist.
void GameManager::LevelPositions() {
    if (!PlayerPosition) return;
    Object* spawn = required(PlayerPosition->LevelPosition, "LevelPosition", *PlayerPosition);
    Object* player = required(Player, "Player", *this);
    if (!spawn || !player) return;
    player->setPosition(spawn->position());
    player->setRotation(spawn->rotation());
}

// Makes Father the played character for every level. The reference is replaced before the check,
// so an unset Father leaves Player empty too, and later uses of Player have to allow for that.
void GameManager::PlayerAssign() {
    Player = Father;
    Object* father = required(Father, "Father", *this);
    if (!father) return;
    father->setActive(true);
    if (Object* map = required(Map, "Map", *this)) {
        if (auto* minimap = map->getComponent<Minimap>())
            minimap->setTarget(father);
        else
            configError(*this, "Map has no minimap");
    }
}

// The stored number is an index into CatMat. If it finds no entry, the cat keeps the material it
// has.
void GameManager::CatTexturing() {
    int index = world().service<Prefs>().getInt("CatTex");
    const auto* material = at(CatMat, index, "CatMat", *this);
    Object* cat = required(Cat, "Cat", *this);
    if (!material || !cat) return;
    if (auto* renderer = cat->getComponentInChildren<MeshRenderer>(true))
        renderer->setMaterial(*material);
    else
        configError(*this, "Cat has no renderer");
}

void GameManager::Chatting() {
    Object* zone = activeZone();
    auto* talk = zone ? zone->getComponent<LevelEnbalesDisables>() : nullptr;
    if (talk)
        talk->Statement();
    else
        configError(*this, "the zone of level " + std::to_string(Level) + " has no zone talk");
}

// ---- End of the level -----------------------------------------------------------------------

void GameManager::LevelComplete() {
    startRoutine(LevelSuccessful());
}

// Clears the play interface, changes the view, opens the end panel with its ads and finally stops
// time. The win is not stored here; NextLevel() and HomeSuccess() do that, so leaving through
// Home() or Restart() keeps the old progress.
Routine GameManager::LevelSuccessful() {
    GuiOff();
    // Whatever step ends the level (a catch too), no walking controls stay over the panel, nor
    // the level's own hints, counters and buttons.
    CharacterControlsOff();
    hideZoneWidgets();
    // The dance and the party end over the view the level is watched from.
    if (Level != kDanceNightLevel && Level != kBirthdayLevel) {
        setActive(MainCamera, false);
        setActive(CarCamera, false);
        setActive(SuccessCam, true);
    }
    co_await wait(1.0);

    showCanvas(PopupCanvas, true);
    setActive(Promo1, true);
    setActive(Promo2, true);
    ads(&AdvertManager::HideBanner);
    // With 40 zones, levels 0 to 38 satisfy Level < 39 and get the Win panel, while level 39, the
    // last, gets WinEnd. Subtracting after the cast keeps the result signed, so an empty list
    // gives -1 instead of wrapping around.
    if (Level < static_cast<int>(LevelZones.size()) - 1) {
        setActive(Win, true);
        // Both branches wait 5 seconds in all (0.5 + 0.5 + 4 here, 1 + 4 below), so time stops
        // about 6 seconds after the level ends, counting the first wait.
        co_await wait(0.5);
        ads(&AdvertManager::ShowSuccessBanner);
        co_await wait(0.5);
        ads(&AdvertManager::Combo1);
        co_await wait(4.0);
    } else {
        setActive(WinEnd, true);
        co_await wait(1.0);
        ads(&AdvertManager::Combo1);
        if (Text* text = WinEndText.get()) text->object().setActive(true);
        co_await wait(4.0);
    }
    setTimeScale(0.0f);
}

// The play interface goes at once, the panel follows after 2 seconds and time stops 4 seconds
// later. No progress is written.
Routine GameManager::LevelFailed() {
    GuiOff();
    co_await wait(2.0);
    showCanvas(PopupCanvas, true);
    setActive(Loose, true);
    co_await wait(4.0);
    setTimeScale(0.0f);
}

void GameManager::ToBeContinued() {
    startRoutine(ComingSoon());
}

// Delays the normal success sequence by 3 seconds. With the 1 second that LevelSuccessful() waits
// itself, the panel opens about 4 seconds after the call.
Routine GameManager::ComingSoon() {
    co_await wait(3.0);
    startRoutine(LevelSuccessful());
}

// ---- Panel buttons --------------------------------------------------------------------------

void GameManager::PauseMenu() {
    // Resume() reverses these steps apart from the ad call, so a step added here that changes the
    // scene needs its opposite there.
    GuiOff();
    ads(&AdvertManager::Restart);
    showCanvas(PopupCanvas, true);
    setActive(Pause, true);
    setTimeScale(0.0f);
}

void GameManager::Resume() {
    GuiOn();
    showCanvas(PopupCanvas, false);
    setActive(Pause, false);
    setTimeScale(1.0f);
}

// Stores nothing, so the "Level" value that start() reads remains the one being played.
void GameManager::Restart() {
    loadScene("Loading");
}

void GameManager::Home() {
    loadScene("MainMenu");
}

void GameManager::NextLevel() {
    // Must come before the load, because start() of the next gameplay scene reads "Level" from
    // Prefs.
    recordWin();
    loadScene("Loading");
}

void GameManager::HomeSuccess() {
    ads(&AdvertManager::Home);
    recordWin();
    loadScene("MainMenu");
}

// Winning level 4 stores "Level" = 5 and raises "SavedLevel" to 5 if it was lower; when a replay
// finds "SavedLevel" at 9, that stays 9. Without a CLProgress the error is reported and the
// callers still load their scene.
void GameManager::recordWin() {
    if (CLProgress* progress = getComponent<CLProgress>())
        progress->UpdateLevel("Level", Level);
    else
        configError(*this, "no CLProgress beside the game manager: the win is not stored");
}

void GameManager::ButtonClick() {
    playClick(*this, Click);
}

void GameManager::EyeBlinkCutScene(std::string statement, float time) {
    Object* blink = required(EyeCutScene, "EyeCutScene", *this);
    if (!blink) return;
    blink->setActive(true);
    // The caption shows late in the blink, so it may be set after the blink has begun.
    if (auto* scene = blink->getComponent<fd::game::EyeCutScene>()) {
        scene->Statement = std::move(statement);
        scene->TextTime = time;
    } else {
        configError(*this, "EyeCutScene has no EyeCutScene component");
    }
}

void GameManager::rateUs() {
    ads(&AdvertManager::RateUs);
}

// The scale belongs to the world, not to this component: 1 is normal speed and 0 stops scaled time
// for the whole scene.
void GameManager::setTimeScale(float scale) {
    world().time().setScale(scale);
}

void GameManager::loadScene(const char* name) {
    world().service<SceneManager>().load(name);
}

}  // namespace fd::game
