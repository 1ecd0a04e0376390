#include "level/gameplay_checks.h"

#include <memory>

#include "characters/Destinations.h"
#include "characters/Positions.h"
#include "characters/RPGCamera.h"
#include "characters/Texturing.h"
#include "dialogue/CameraMoveLeft.h"
#include "dialogue/CameraMoveRight.h"
#include "dialogue/ChatBox.h"
#include "level/CLProgress.h"
#include "level/GameManager.h"
#include "level/LevelEnbalesDisables.h"
#include "level/LevelSetup.h"
#include "level/Quest.h"
#include "level/Success.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "world/PlayerCar.h"

namespace fd::game {

namespace {

// The outfit numbers the set-up table and the cut scenes put on.
constexpr size_t kFatherOutfits = 5;
constexpr size_t kChildOutfits = 3;

class Checker {
  public:
    explicit Checker(const GameManager& gm) : gm_(gm) {}

    std::vector<std::string> run() {
        checkReferences();
        checkZones();
        checkSiblings();
        checkCameras();
        checkCar();
        checkLevelRecords<Positions>("Positions");
        checkLevelRecords<Destinations>("Destinations");
        return std::move(errors_);
    }

  private:
    void error(const std::string& where, const std::string& what) {
        errors_.push_back(where + ": " + what);
    }
    std::string gmField(const char* field) const {
        return gm_.object().path() + " GameManager." + field;
    }

    template <class Ref>
    void requireSet(const Ref& ref, const char* field) {
        if (!ref.get()) error(gmField(field), "is not set");
    }
    template <class List>
    void requireCount(const List& list, size_t count, const std::string& where) {
        if (list.size() < count)
            error(where, "holds " + std::to_string(list.size()) + " entries, needs " +
                             std::to_string(count));
    }
    template <class List>
    void requireEntriesSet(const List& list, const std::string& where) {
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i].get()) error(where + "[" + std::to_string(i) + "]", "is not set");
    }

    void checkReferences() {
        requireSet(gm_.MainCamera, "MainCamera");
        requireSet(gm_.SuccessCam, "SuccessCam");
        requireSet(gm_.Car, "Car");
        requireSet(gm_.Player, "Player");
        requireSet(gm_.CarCamera, "CarCamera");
        requireSet(gm_.EyeCutScene, "EyeCutScene");
        requireSet(gm_.JoyStick, "JoyStick");
        requireSet(gm_.Cat, "Cat");
        requireSet(gm_.f_Image, "f_Image");
        requireSet(gm_.CarInButton, "CarInButton");
        requireSet(gm_.StartView, "StartView");
        requireSet(gm_.StatementText, "StatementText");
        requireSet(gm_.OkButton, "OkButton");
        requireSet(gm_.DrivingCanvas, "DrivingCanvas");
        requireSet(gm_.Map, "Map");
        requireSet(gm_.InfoText, "InfoText");
        requireSet(gm_.WinEndText, "WinEndText");
        requireSet(gm_.DanceBtns, "DanceBtns");
        requireSet(gm_.CutSceneSkipButton, "CutSceneSkipButton");
        requireSet(gm_.CutScenePanel, "CutScenePanel");
        requireSet(gm_.Promo1, "Promo1");
        requireSet(gm_.Promo2, "Promo2");
        requireSet(gm_.PopupCanvas, "PopupCanvas");
        requireSet(gm_.Instruction, "Instruction");
        requireSet(gm_.Win, "Win");
        requireSet(gm_.Loose, "Loose");
        requireSet(gm_.Pause, "Pause");
        requireSet(gm_.Info, "Info");
        requireSet(gm_.WinEnd, "WinEnd");
        requireSet(gm_.Father, "Father");
        requireSet(gm_.Mother, "Mother");
        requireSet(gm_.Son, "Son");
        requireSet(gm_.Daughter, "Daughter");
        requireSet(gm_.Gym_Exercise, "Gym_Exercise");
        requireSet(gm_.ExerciseFill, "ExerciseFill");
        requireSet(gm_.NextBtn, "NextBtn");
        requireSet(gm_.Dialogtext, "Dialogtext");
        requireSet(gm_.DialogPhoto, "DialogPhoto");
        requireSet(gm_.DialogBox, "DialogBox");
        requireSet(gm_.D_OffBtn, "D_OffBtn");
        if (!gm_.Click) error(gmField("Click"), "is not set");
        if (gm_.CatMat.empty()) error(gmField("CatMat"), "is empty");
        for (size_t i = 0; i < gm_.CatMat.size(); ++i)
            if (!gm_.CatMat[i])
                error(gmField("CatMat") + "[" + std::to_string(i) + "]", "is not set");
        requireEntriesSet(gm_.PlayModeGUI, gmField("PlayModeGUI"));
        requireEntriesSet(gm_.CarGUI, gmField("CarGUI"));
        requireEntriesSet(gm_.CharacterGUI, gmField("CharacterGUI"));
    }

    // A zone is built (it carries the level's LevelEnbalesDisables) or empty (nothing in it
    // yet): anything in between would start half a level.
    void checkZones() {
        if (gm_.LevelZones.size() != static_cast<size_t>(kLevelCount))
            error(gmField("LevelZones"), "holds " + std::to_string(gm_.LevelZones.size()) +
                                             " zones, the game has " + std::to_string(kLevelCount));
        for (size_t level = 0; level < gm_.LevelZones.size(); ++level) {
            std::string where = gmField("LevelZones") + "[" + std::to_string(level) + "]";
            const Object* zone = gm_.LevelZones[level].get();
            if (!zone) {
                error(where, "is not set");
                continue;
            }
            const auto* talk = zone->getComponent<LevelEnbalesDisables>();
            if (talk)
                checkBuiltZone(*talk, static_cast<int>(level));
            else if (!zone->children().empty() || !zone->components().empty())
                error(where, "'" + zone->path() + "' holds content but no LevelEnbalesDisables");
        }
    }

    void checkBuiltZone(const LevelEnbalesDisables& zone, int level) {
        std::string where = zone.object().path() + " LevelEnbalesDisables";
        const LevelSetup* row = levelSetup(level);
        if (row && row->spawnPoint && !zone.LevelPosition.get())
            error(where + ".LevelPosition",
                  "is not set; level " + std::to_string(level) + " starts on its spawn point");
        for (size_t t = 0; t < zone.talk.size(); ++t)
            if (zone.talk[t].chatNum.empty())
                error(where + ".talk[" + std::to_string(t) + "]", "has no lines");
    }

    void checkSiblings() {
        const Object& o = gm_.object();
        const auto* quest = o.getComponent<Quest>();
        if (!quest)
            error(o.path(), "has no Quest beside its GameManager");
        else
            requireCount(quest->LevelStatements, kLevelCount, o.path() + " Quest.LevelStatements");
        if (!o.getComponent<CLProgress>())
            error(o.path(), "has no CLProgress beside its GameManager");
        if (!o.getComponent<AudioSource>())
            error(o.path(), "has no AudioSource beside its GameManager");
        if (const auto* chat = o.getComponent<ChatBox>())
            requireCount(chat->Lvl_Num, kLevelCount, o.path() + " ChatBox.Lvl_Num");
        else
            error(o.path(), "has no ChatBox beside its GameManager");
        if (const auto* texturing = o.getComponent<Texturing>())
            checkOutfits(*texturing);
        else
            error(o.path(), "has no Texturing beside its GameManager");
    }

    void checkOutfits(const Texturing& t) {
        std::string where = t.object().path() + " Texturing.";
        requireCount(t.fatherCoat, kFatherOutfits, where + "fatherCoat");
        requireCount(t.fatherWaistcoat, kFatherOutfits, where + "fatherWaistcoat");
        requireCount(t.fatherPant, kFatherOutfits, where + "fatherPant");
        requireCount(t.Son, kChildOutfits, where + "Son");
        requireCount(t.Daughter, kChildOutfits, where + "Daughter");
        if (t.CarMat.empty()) error(where + "CarMat", "is empty");
        if (!t.fatherUpperBody.get()) error(where + "fatherUpperBody", "is not set");
        if (!t.fatherLowerBody.get()) error(where + "fatherLowerBody", "is not set");
        if (!t.fatherBody.get()) error(where + "fatherBody", "is not set");
        if (!t.SonBody.get()) error(where + "SonBody", "is not set");
        if (!t.DaugtherBody.get()) error(where + "DaugtherBody", "is not set");
        if (!t.CarBody.get()) error(where + "CarBody", "is not set");
    }

    void checkCameras() {
        if (const Object* camera = gm_.MainCamera.get()) {
            if (const auto* follow = camera->getComponent<RPGCamera>())
                requireCount(follow->LevelRotation, kLevelCount,
                             camera->path() + " RPGCamera.LevelRotation");
            else
                error(camera->path(), "has no RPGCamera");
            if (!camera->getComponent<CameraMoveLeft>())
                error(camera->path(), "has no CameraMoveLeft");
            if (!camera->getComponent<CameraMoveRight>())
                error(camera->path(), "has no CameraMoveRight");
        }
        if (const Object* camera = gm_.SuccessCam.get()) {
            if (const auto* success = camera->getComponent<Success>()) {
                requireCount(success->target, kLevelCount, camera->path() + " Success.target");
                requireEntriesSet(success->target, camera->path() + " Success.target");
            } else {
                error(camera->path(), "has no Success");
            }
        }
    }

    void checkCar() {
        const Object* car = gm_.Car.get();
        if (!car) return;
        const auto* boarding = car->getComponent<PlayerCar>();
        if (!boarding) return error(car->path(), "has no PlayerCar");
        requireCount(boarding->Checkpoints, kLevelCount, car->path() + " PlayerCar.Checkpoints");
        if (!boarding->SitPlayer.get()) error(car->path() + " PlayerCar.SitPlayer", "is not set");
        if (!boarding->OutPosition.get())
            error(car->path() + " PlayerCar.OutPosition", "is not set");
    }

    // Components that read the game manager's level when they start live inside a level zone:
    // a zone is activated only after the game manager has read the stored level, so they can
    // never start before it. Their records must reach that zone's level.
    template <class Reader>
    void checkLevelRecords(const char* type) {
        for (const Reader* reader : gm_.world().findAllByType<Reader>(true)) {
            std::string where = reader->object().path() + " " + type;
            int level = zoneLevel(reader->object());
            if (level < 0)
                error(where,
                      "is outside every level zone, so it could start before the level is read");
            else if (reader->otherPositions.size() <= static_cast<size_t>(level))
                error(where + ".otherPositions",
                      "holds " + std::to_string(reader->otherPositions.size()) +
                          " records, needs one for level " + std::to_string(level));
        }
    }

    // The level whose zone holds `o`, or -1.
    int zoneLevel(const Object& o) const {
        for (size_t level = 0; level < gm_.LevelZones.size(); ++level)
            if (const Object* zone = gm_.LevelZones[level].get();
                zone && (&o == zone || o.isDescendantOf(*zone)))
                return static_cast<int>(level);
        return -1;
    }

    const GameManager& gm_;
    std::vector<std::string> errors_;
};

}  // namespace

std::vector<std::string> gameplayConfigErrors(const GameManager& gm) {
    return Checker(gm).run();
}

}  // namespace fd::game
