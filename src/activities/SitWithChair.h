#pragma once
// The seat that acts at once: the sitter's collision volume goes off at entry and, without a
// chair, the sitter is seated in the same frame; half a second passes between the lists and
// the seated animation. The on-screen controls are left as they are.
#include "activities/Seat.h"

namespace fd::game {

class SitWithChair final : public Seat {
  public:
    SitWithChair() : Seat({true, false, 0.0, 0.5}) {}
    static void describe(Describe<SitWithChair>& d) { describeCommon(d); }
};

}  // namespace fd::game
