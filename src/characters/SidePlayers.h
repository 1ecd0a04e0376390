/*
 * Holds eight object references and registers each one under its member name; it has no start or
 * update, so it moves and shows nothing itself.
 */
#pragma once
// The family's bedside and car-side stand-ins, held in the scene for the levels to use.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class SidePlayers : public Component {
  public:
    // Nothing here marks these references as required, so code that reads one must allow for it
    // being empty.
    Ref<Object> BedMother;
    Ref<Object> BedFather;
    Ref<Object> BedSon;
    Ref<Object> BedDaughter;
    Ref<Object> CarMother;
    Ref<Object> CarFather;
    Ref<Object> CarSon;
    Ref<Object> CarDaughter;

    // A new reference needs an entry here as well as a member, or the description will not include
    // it.
    static void describe(Describe<SidePlayers>& d) {
        d.field("BedMother", &SidePlayers::BedMother)
            .field("BedFather", &SidePlayers::BedFather)
            .field("BedSon", &SidePlayers::BedSon)
            .field("BedDaughter", &SidePlayers::BedDaughter)
            .field("CarMother", &SidePlayers::CarMother)
            .field("CarFather", &SidePlayers::CarFather)
            .field("CarSon", &SidePlayers::CarSon)
            .field("CarDaughter", &SidePlayers::CarDaughter);
    }
};

}  // namespace fd::game
