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

}  // namespace fd::game
