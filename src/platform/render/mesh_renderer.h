#pragma once
// Draws a mesh with one material per submesh. Materials are shared with every renderer that
// names them, until material() is asked for: the first access gives this renderer its own
// copy of the first slot, so changing it (an outfit's texture) changes nobody else.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/scene/assets.h"
#include "platform/scene/describe.h"
#include "platform/scene/mesh_data.h"

namespace fd {

class MeshRenderer : public Component {
  public:
    std::shared_ptr<MeshData> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    // Draws with that renderer's materials instead of its own, so paired parts (a rig's two
    // legs) change together when one is dressed.
    Ref<MeshRenderer> materialsFrom;

    static void describe(Describe<MeshRenderer>& d);
    void onEnable() override;
    void onDisable() override;

    // The first slot as it is (nullptr when the renderer has none).
    std::shared_ptr<Material> sharedMaterial() const;
    // Replaces the whole material of the first slot; the renderer shares it from now on.
    void setMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of the first slot, made at the first call after the slot was
    // last replaced. A renderer without materials gets a new white one.
    Material& material();
    // The material for submesh `index`: its slot, or the last slot when there are fewer;
    // the other renderer's when `materialsFrom` is set.
    const Material* materialFor(size_t index) const;

  private:
    bool ownsFirst_ = false;
};

}  // namespace fd
