#pragma once
// On the father: shows a family member's clothes-change button while he stands at that
// member's change spot and plays the short cut scene that changes the family's outfits; counts
// the children caught in the catching game; runs the five-second cleaning pause.
// Overlaps and operations work whether the component is enabled or not.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class Player : public Component {
  public:
    Ref<GameManager> GM;
    int counter = 0;
    Ref<Object> SonBtn;
    Ref<Object> FatherBtn;
    Ref<Object> DaughterBtn;
    Ref<Object> temp;
    Ref<Object> SonCam;
    Ref<Object> DadCam;
    Ref<Object> DaughterCam;
    Ref<Object> Next1;
    Ref<Object> Next2;
    Ref<Object> Next3;
    Ref<Object> Dest1;
    Ref<Object> Dest2;
    Ref<Object> Dest3;

    static constexpr int kCatchesToWin = 2;
    static constexpr float kCleaningSeconds = 5.0f;

    static void describe(Describe<Player>& d);
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void SonChangeClothes();
    void FahterChangeClothes();
    void DaughterChangeClothes();
    Routine SonCutScene();
    Routine FstherCutScene();
    Routine DaughterCutScene();

    void PlayerCatchCounter();
    void Clean();
    Routine WaitforSafai();

  private:
    struct Outfits {
        int father, son, daughter;
    };
    // The change spot's button for a body of this tag, or nullptr for other tags.
    Ref<Object>* buttonFor(const Object& spot);
    void consumeSpot(Ref<Object>& button);
    Routine changeClothes(Ref<Object> camera, bool hideJoystick, Outfits outfits, Ref<Object> next,
                          Ref<Object> destination);
    void setJoystickShown(bool shown);
    bool otherWalkingControlsShown() const;
    void setFatherRootMotion(bool on);
};

}  // namespace fd::game
