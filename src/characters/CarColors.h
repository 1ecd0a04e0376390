#pragma once
// The car colour picker: repaints a display model at each colour button, stores the choice
// under "color", and ends the level when confirmed.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/assets.h"
#include "platform/scene/describe.h"

namespace fd::game {

class GameManager;

class CarColors : public Component {
  public:
    std::vector<std::shared_ptr<Material>> mat;
    Ref<GameManager> GM;
    Ref<Object> LamboModel;

    static void describe(Describe<CarColors>& d);

    void start() override;

    void ChangeMaterial(int value);
    void Slected();
};

}  // namespace fd::game
