#pragma once
// The online shop on the laptop: each cover button puts its cover on the shop's preview and on
// the sofas of the house and stores the choice; the confirm button ends the shopping (and the
// level). Any number of covers may be tried before confirming; the last one stays.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/scene/assets.h"
#include "platform/scene/describe.h"

namespace fd {
class MeshRenderer;
}

namespace fd::game {

class GameManager;

class OnlineShopping : public Component {
  public:
    std::vector<Ref<Object>> EndEnableObjects;
    std::vector<Ref<Object>> EndDisableObject;
    Ref<Object> SofaObj;
    std::vector<Ref<MeshRenderer>> Sofas;
    Ref<GameManager> GM;

    static void describe(Describe<OnlineShopping>& d);
    void start() override;

    void ImplementSofaMaterial(std::shared_ptr<Material> mat);
    void SofaSelected();
    void Enable();
    void Disable();

  private:
    void refreshPreview();
    void coverSofas(const std::shared_ptr<Material>& mat);
    void storeChoice(const Material& mat);
};

}  // namespace fd::game
