/*
 * At start, passes forEachNamedMember a callback that shows each member it is given and moves it
 * to its spot.
 */
#include "characters/Positions.h"

#include "characters/family_spots.h"
#include "characters/placement.h"

namespace fd::game {

void OtherPositions::describe(Describe<OtherPositions>& d) {
    d.field("SonPosition", &OtherPositions::SonPosition)
        .field("DaughterPosition", &OtherPositions::DaughterPosition)
        .field("MomPosition", &OtherPositions::MomPosition)
        .field("DadPosition", &OtherPositions::DadPosition);
}

void Positions::describe(Describe<Positions>& d) {
    d.field("otherPositions", &Positions::otherPositions);
    // A zone for level 5 needs at least 6 records, because the level number is used directly as
    // the index.
    d.check(&checkLevelRecords<Positions>);
}

void Positions::start() {
    forEachNamedMember(otherPositions, GM, *this, [](Object& member, const Object& spot) {
        member.setActive(true);
        placeAt(member, spot);
    });
}

}  // namespace fd::game
