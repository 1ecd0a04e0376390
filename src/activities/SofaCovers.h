#pragma once
// The covers the house's sofas can wear. The online shop stores the number of the chosen cover;
// from then on every scene start puts that cover on the sofas.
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

class SofaCovers : public Component {
  public:
    std::vector<std::shared_ptr<Material>> Covers;
    std::vector<Ref<MeshRenderer>> Sofas;

    // The preference key of the chosen cover's number.
    static constexpr const char* kKey = "Sofa";

    static void describe(Describe<SofaCovers>& d);
    void start() override;

    // The number of `mat` among `Covers` (by name), or -1 when it is none of them.
    int coverNumber(const Material& mat) const;
};

}  // namespace fd::game
