#pragma once
// The volume at the car door: the get-in-car button shows while the father stands in it. It
// knows him by his name, so it also answers while the car carries the player's tag.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class SitPlayer : public Component {
  public:
    Ref<GameManager> GM;

    static constexpr const char* kFatherName = "Father";

    static void describe(Describe<SitPlayer>& d);
    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void showCarButton(const Collider& other, bool shown);
};

}  // namespace fd::game
