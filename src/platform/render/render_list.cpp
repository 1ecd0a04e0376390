/*
 * Fills the lists of a RenderList from the components a world already holds, replacing what the
 * lists held before.
 */
#include "platform/render/render_list.h"

#include "platform/render/camera.h"
#include "platform/render/character_rig.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace fd {
namespace {

template <class T>
std::vector<T*> live(World& world) {
    std::vector<T*> found;
    // Components that are inactive now are left out; they join through onEnable later.
    for (T* c : world.findAllByType<T>())
        if (c->isActiveAndEnabled()) found.push_back(c);
    return found;
}

}  // namespace

void RenderList::gather(World& world) {
    cameras = live<Camera>(world);
    lights = live<Light>(world);
    meshes = live<MeshRenderer>(world);
    rigs = live<CharacterRig>(world);
}

}  // namespace fd
