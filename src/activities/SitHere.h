#pragma once
// The seat that takes its time: half a second before the chair or the seating, and a fifth of
// a second between the lists and the seated animation. A seated player stops walking at once
// and loses the on-foot controls.
#include "activities/Seat.h"

namespace fd::game {

class SitHere final : public Seat {
  public:
    SitHere() : Seat({false, true, 0.5, 0.2}) {}
    static void describe(Describe<SitHere>& d) { describeCommon(d); }
};

}  // namespace fd::game
