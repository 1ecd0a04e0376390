/*
 * Checks the parts of a gameplay scene that depend on several objects at once and adds the
 * problems it finds to the ConfigReport. checkGameplayBounds runs the zone, component and car
 * checks one after another, and a problem in one does not stop the later ones. References that are
 * not set are passed over here.
 */
#include "level/gameplay_checks.h"

#include <string>
#include <string_view>

#include "common/levels.h"
#include "level/GameManager.h"
#include "level/LevelEnbalesDisables.h"
#include "level/LevelSetup.h"
#include "platform/core/object.h"
#include "platform/scene/describe.h"
#include "world/PlayerCar.h"

namespace fd::game {

namespace {

// Whether `object` carries a component registered as `type`.
bool carries(const Object& object, std::string_view type) {
    // Names are compared exactly, so the text must match the name the component is registered
    // under.
    for (const auto& c : object.components())
        if (c->typeName() == type) return true;
    return false;
}

void requireBeside(const Object& object, std::string_view owner,
                   std::initializer_list<std::string_view> types, ConfigReport& report) {
    // An empty owner shortens the message: "has no Quest beside its GameManager" against "has no
    // RPGCamera".
    for (std::string_view type : types)
        if (!carries(object, type))
            report.problem(object, "", "",
                           "has no " + std::string(type) + (owner.empty() ? "" : " beside its ") +
                               std::string(owner));
}

// A zone is built (it carries the level's LevelEnbalesDisables) or empty (nothing in it yet):
// anything in between would start half a level.
void checkZones(const GameManager& gm, ConfigReport& report) {
    // A list of the wrong length is reported, but the zones it does hold are still checked below.
    if (gm.LevelZones.size() != static_cast<size_t>(kLevelCount))
        report.problem(gm.object(), "GameManager", "LevelZones",
                       "holds " + std::to_string(gm.LevelZones.size()) + " zones, the game has " +
                           std::to_string(kLevelCount));
    for (size_t level = 0; level < gm.LevelZones.size(); ++level) {
        const Object* zone = gm.LevelZones[level].get();
        if (!zone) continue;  // reported as not set
        if (const auto* talk = zone->getComponent<LevelEnbalesDisables>()) {
            // Zones past the end of the table get no row and skip the spawn check, as do levels
            // such as 25, whose row has spawnPoint false.
            const LevelSetup* row = levelSetup(static_cast<int>(level));
            if (row && row->spawnPoint && !talk->LevelPosition.get())
                report.problem(
                    *zone, "LevelEnbalesDisables", "LevelPosition",
                    "is not set; level " + std::to_string(level) + " starts on its spawn point");
            for (size_t t = 0; t < talk->talk.size(); ++t)
                if (talk->talk[t].chatNum.empty())
                    report.problem(*zone, "LevelEnbalesDisables", "talk[" + std::to_string(t) + "]",
                                   "has no lines");
        } else if (!zone->children().empty() || !zone->components().empty()) {
            report.problem(gm.object(), "GameManager", "LevelZones[" + std::to_string(level) + "]",
                           "'" + zone->path() + "' holds content but no LevelEnbalesDisables");
        }
    }
}

void checkCar(const GameManager& gm, ConfigReport& report) {
    const Object* car = gm.Car.get();
    if (!car) return;  // reported as not set
    const auto* boarding = car->getComponent<PlayerCar>();
    // Without a PlayerCar there are no Checkpoints to measure, so the check stops here. Below, a
    // list longer than kLevelCount is accepted.
    if (!boarding) return report.problem(*car, "", "", "has no PlayerCar");
    // The car also stands in scenes without levels; here every level may hand it a checkpoint.
    if (boarding->Checkpoints.size() < static_cast<size_t>(kLevelCount))
        report.problem(*car, "PlayerCar", "Checkpoints",
                       "holds " + std::to_string(boarding->Checkpoints.size()) +
                           " entries, needs " + std::to_string(kLevelCount));
}

}  // namespace

void checkGameplayBounds(const GameManager& gm, ConfigReport& report) {
    checkZones(gm, report);
    requireBeside(gm.object(), "GameManager",
                  {"Quest", "CLProgress", "AudioSource", "ChatBox", "Texturing"}, report);
    if (const Object* camera = gm.MainCamera.get())
        requireBeside(*camera, "", {"RPGCamera", "CameraMoveLeft", "CameraMoveRight"}, report);
    if (const Object* camera = gm.SuccessCam.get()) requireBeside(*camera, "", {"Success"}, report);
    checkCar(gm, report);
}

}  // namespace fd::game
