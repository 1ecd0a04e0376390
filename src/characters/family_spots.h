#pragma once
// The per-level records that name a spot for each family member, as Positions and
// Destinations apply them.
#include <array>
#include <utility>
#include <vector>

#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/lists.h"
#include "level/GameManager.h"
#include "platform/core/world.h"
#include "platform/scene/describe.h"

namespace fd::game {

// Calls `act(member, spot)` for each member the current level's record gives a spot, in the
// order son, daughter, father, mother. A record list without the level, or a member the game
// manager lacks, is logged and skipped.
template <class Record, class Act>
void forEachNamedMember(const std::vector<Record>& records, Ref<GameManager>& GM,
                        const Component& owner, Act act) {
    GameManager* gm = gameManager(GM, owner);
    const Record* record = gm ? at(records, gm->Level, "otherPositions", owner) : nullptr;
    if (!record) return;
    const std::array<std::pair<const Ref<Object>*, Object*>, 4> spots = {{
        {&gm->Son, record->SonPosition.get()},
        {&gm->Daughter, record->DaughterPosition.get()},
        {&gm->Father, record->DadPosition.get()},
        {&gm->Mother, record->MomPosition.get()},
    }};
    for (const auto& [member, spot] : spots) {
        if (!spot) continue;
        if (Object* character = required(*member, "family member", owner)) act(*character, *spot);
    }
}

// The level whose zone holds `o`, or -1.
inline int zoneLevel(const GameManager& gm, const Object& o) {
    for (size_t level = 0; level < gm.LevelZones.size(); ++level)
        if (const Object* zone = gm.LevelZones[level].get();
            zone && (&o == zone || o.isDescendantOf(*zone)))
            return static_cast<int>(level);
    return -1;
}

// The bounds Positions and Destinations declare: a component that reads the game manager's level
// when it starts lives inside a level zone (a zone is activated only after the game manager has
// read the stored level, so it can never start before it), and its records reach that zone's
// level. Scenes without a game manager play no level and are not checked.
template <class Reader>
void checkLevelRecords(const Reader& reader, ConfigReport& report) {
    std::vector<GameManager*> managers = reader.world().template findAllByType<GameManager>(true);
    if (managers.empty()) return;
    int level = zoneLevel(*managers.front(), reader.object());
    if (level < 0)
        report.problem(reader.object(), reader.typeName(), "",
                       "is outside every level zone, so it could start before the level is read");
    else if (reader.otherPositions.size() <= static_cast<size_t>(level))
        report.problem(reader.object(), reader.typeName(), "otherPositions",
                       "holds " + std::to_string(reader.otherPositions.size()) +
                           " records, needs one for level " + std::to_string(level));
}

}  // namespace fd::game
