#pragma once
// The drop-off stop: the car that drives in is braked for a second, then the children who get
// out here are put beside it one after the other and walk off to where they are going.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class DropSchool : public Component {
  public:
    Ref<Object> temp;  // the car that drove in, for letting it roll again
    std::vector<Ref<Object>> enableObjects;
    Ref<Object> DestinationSon;
    Ref<Object> DestinationDaughter;
    Ref<GameManager> GM;
    Ref<Object> SonPositionOut;
    Ref<Object> DaghterPositionOut;
    bool SonOut = false;
    bool DaughterOut = false;

    // How long the car is braked, and how long a child stands beside it before walking off.
    static constexpr double kBrakeSeconds = 1.0;
    static constexpr double kStandSeconds = 1.0;

    static void describe(Describe<DropSchool>& d);
    void start() override;
    void onTriggerEnter(Collider& other) override;

    Routine DropKids();

  private:
    // One child's way out of the car.
    struct GettingOut {
        bool out;
        Ref<Object> child;
        const char* childField;
        Ref<Object> place;
        const char* placeField;
        Ref<Object> destination;
    };
    void putBesideCar(Object& child, const Ref<Object>& place, const char* field);
};

}  // namespace fd::game
