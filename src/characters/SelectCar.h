#pragma once
// The cat picker: each button stores its cat material under "CatTex" and ends the level. The
// cat's new look shows from the next level start.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class SelectCar : public Component {
  public:
    Ref<GameManager> GM;

    static void describe(Describe<SelectCar>& d);

    void start() override;

    void CatTexture(int value);
};

}  // namespace fd::game
