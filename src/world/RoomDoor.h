#pragma once
// What the two room doors share: when the father walks into the door's volume, his on-foot
// controls are taken over, he faces through the door, the door opens, his walk animation
// carries him through by root motion, and he gets control back two seconds later. The door
// switches its own box volume off for the pass so it cannot start again meanwhile. It takes
// only a father who comes from behind its facing, so a doorway holds one door each way.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd {
class Animator;
}

namespace fd::game {

class GameManager;

class RoomDoor : public Component {
  public:
    std::vector<Ref<Object>> Enables;
    std::vector<Ref<Object>> Disables;
    Ref<Animator> DoorAnim;
    Ref<Object> ObjPosition;
    Ref<Object> Player;
    Ref<GameManager> GM;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    Routine CloseDoor();

  protected:
    // `openParameter` is the door animator's bool that shows it open.
    explicit RoomDoor(const char* openParameter) : openParameter_(openParameter) {}

    template <class T>
    static void describeCommon(Describe<T>& d) {
        d.field("Enables", static_cast<std::vector<Ref<Object>> T::*>(&RoomDoor::Enables))
            .field("Disables", static_cast<std::vector<Ref<Object>> T::*>(&RoomDoor::Disables))
            .field("DoorAnim", static_cast<Ref<Animator> T::*>(&RoomDoor::DoorAnim))
            .field("ObjPosition", static_cast<Ref<Object> T::*>(&RoomDoor::ObjPosition));
    }

    void setDoorOpen(bool open);
    void setVolumeOn(bool on);

  private:
    bool comesFromBehind(const Object& body) const;
    void walkFatherThrough(Object& father);
    static void walkAtWalkingPace(Animator& animator);
    bool minimapFollows(const Object& body) const;

    const char* openParameter_;
};

}  // namespace fd::game
