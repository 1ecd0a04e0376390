#pragma once
// A cleaning spot of a route. The cleaner (known by name) walks in, stops and cleans for a
// while, then walks on to the next spot; four seconds later this spot resets and switches
// itself off, ready for the route to bring it back.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class SafaiProgram : public Component {
  public:
    std::string Clean;
    Ref<Object> NextDestination;
    Ref<Object> Player;
    bool Done = false;
    std::vector<Ref<Object>> Enables;
    std::vector<Ref<Object>> Disables;
    float DelayTime = 0.0f;

    // From the cleaner leaving to the spot switching itself off.
    static constexpr float kResetAfterLeaving = 4.0f;

    static void describe(Describe<SafaiProgram>& d);
    void onTriggerEnter(Collider& other) override;

    void AgainSafai();
    void AgainOn();
    void EnableObjects();
    void DisableObjects();

  private:
    bool isCleaner(const Object& body) const;
    void startCleaning(Object& cleaner);
};

}  // namespace fd::game
