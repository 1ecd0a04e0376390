#pragma once
// Rain over a box centred on its object: drops made when it starts fall straight down at a
// steady speed and start again at the top when they reach the bottom. Each drop is a child
// drawn with the given mesh and material, so the effect needs nothing of the renderer beyond
// what a scene's props use.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/describe.h"

namespace fd {

class Rain : public Component {
  public:
    vec3 size{10.0f, 8.0f, 10.0f};  // the box the drops fall through
    int drops = 200;
    float fallSpeed = 9.0f;
    vec3 dropScale{0.03f, 0.6f, 0.03f};
    std::shared_ptr<MeshData> mesh;
    std::vector<std::shared_ptr<Material>> materials;

    static void describe(Describe<Rain>& d);
    void start() override;
    void update() override;

  private:
    std::vector<Ref<Object>> drops_;
};

}  // namespace fd
