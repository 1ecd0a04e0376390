#pragma once
// A door to the outside: it walks the father through like a room door, and also opens by
// itself for a family member walked by script ("OtherPlayers", 3 seconds) and for the moving
// body of a scripted view ("TCam", 2 seconds).
#include "world/RoomDoor.h"

namespace fd::game {

class OutsideDoor : public RoomDoor {
  public:
    OutsideDoor() : RoomDoor("openOut") {}

    static void describe(Describe<OutsideDoor>& d);

    void onTriggerEnter(Collider& other) override;

    Routine OtherCloseDoor();
    Routine TClose();
};

}  // namespace fd::game
