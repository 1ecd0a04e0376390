#pragma once
// The house's front door: open while the father or a family member stands in its volume,
// closed when they leave. While the father stands there it also switches two sets of objects.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class MainDoor : public Component {
  public:
    Ref<Object> HouseDoor;
    std::vector<Ref<Object>> Obj_Enables;
    std::vector<Ref<Object>> Obj_Disables;

    static void describe(Describe<MainDoor>& d);

    void onLoad() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void setOpen(bool open);
};

}  // namespace fd::game
