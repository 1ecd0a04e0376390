/*
 * Describes the per-level walk targets and, on start, goes through the members that have a spot,
 * preparing each one before sending it off.
 */
#include "characters/Destinations.h"

#include "characters/family_spots.h"
#include "characters/walk.h"

namespace fd::game {

void OtherPos::describe(Describe<OtherPos>& d) {
    d.field("SonPosition", &OtherPos::SonPosition)
        .field("DaughterPosition", &OtherPos::DaughterPosition)
        .field("MomPosition", &OtherPos::MomPosition)
        .field("DadPosition", &OtherPos::DadPosition);
}

void Destinations::describe(Describe<Destinations>& d) {
    d.field("otherPositions", &Destinations::otherPositions);
    d.check(&checkLevelRecords<Destinations>);
}

void Destinations::start() {
    forEachNamedMember(otherPositions, GM, *this, [this](Object& member, Object& spot) {
        member.setTag("OtherPlayers");
        // A member may be inactive from before, so it is switched on ahead of the walk.
        member.setActive(true);
        sendWalking(member, &spot, *this);
    });
}

}  // namespace fd::game
