#pragma once
// A room door inside the house: it opens for the father only and walks him through.
#include "world/RoomDoor.h"

namespace fd::game {

class InsideDoor : public RoomDoor {
  public:
    InsideDoor() : RoomDoor("openIn") {}

    static void describe(Describe<InsideDoor>& d);
};

}  // namespace fd::game
