#pragma once
// A pick-up spot in a shop: while the father stands at it the pick button shows; pressing it
// takes the goods, and the white flash the button raised fades out frame by frame before the
// next spot lights up. The spot that completes the shopping opens the dance in the groceries
// level.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/scene/describe.h"

namespace fd {
class Image;
}

namespace fd::game {

class GameManager;

class FlashPicks : public Component {
  public:
    Ref<Object> PickBtn;
    Ref<Image> FlashImage;
    Ref<Object> NextParticle;
    bool ItemsStatus = false;
    Ref<GameManager> GM;

    // How much opacity the flash loses per frame, and the wait that lasts one frame.
    static constexpr float kFlashStep = 0.03f;
    static constexpr double kFlashStepSeconds = 0.00006;

    static void describe(Describe<FlashPicks>& d);
    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void pickAllItems();
    Routine PickingAllItems();
    Routine PickedAllItems();

  private:
    void showPickButton(const Collider& other, bool shown);
    void openDanceWhenShoppingDone();
    void endFlash();
};

}  // namespace fd::game
