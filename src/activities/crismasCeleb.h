#pragma once
// The Christmas celebration: when the father arrives, the eyes close on "Its Christmas Time",
// the family is in its Christmas clothes when they open again, and the dance panel follows.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class crismasCeleb : public Component {
  public:
    Ref<GameManager> GM;
    Ref<Object> DanceButtons;

    static constexpr const char* kCaption = "Its Christmas Time";
    static constexpr float kCaptionSeconds = 4.0f;
    // The eyes are closed from about 1.7 s after the request until about 7.7 s.
    static constexpr double kClothesAfter = 4.0;
    static constexpr double kDanceAfterClothes = 4.0;
    static constexpr int kChristmasOutfit = 2;

    static void describe(Describe<crismasCeleb>& d);
    void start() override;
    void onTriggerEnter(Collider& other) override;

    Routine COCO();

  private:
    void putOnChristmasClothes(GameManager& gm);
};

}  // namespace fd::game
