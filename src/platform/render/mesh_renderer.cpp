/*
 * Tracks whether the first material slot belongs to this renderer alone. setMaterial marks it as
 * shared, and material() makes a copy when needed before it hands out a reference that may be
 * changed.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/render_list.h"

namespace fd {

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.field("mesh", &MeshRenderer::mesh);
    d.field("materials", &MeshRenderer::materials);
    d.field("castShadows", &MeshRenderer::castShadows);
    d.field("materialsFrom", &MeshRenderer::materialsFrom);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
    if (materials.empty())
        materials.push_back(std::move(material));
    else
        materials.front() = std::move(material);
    ownsFirst_ = false;
}

Material& MeshRenderer::material() {
    if (materials.empty()) {
        materials.push_back(std::make_shared<Material>());
        ownsFirst_ = true;
    }
    // An empty slot gets a new material even when it is marked as owned, so the reference returned
    // below is never to null. Others who hold the old material keep it unchanged.
    if (!ownsFirst_ || !materials.front()) {
        auto own = materials.front() ? std::make_shared<Material>(*materials.front())
                                     : std::make_shared<Material>();
        materials.front() = std::move(own);
        ownsFirst_ = true;
    }
    return *materials.front();
}

const Material* MeshRenderer::materialFor(size_t index) const {
    // One step only: a chain of borrowed materials could loop.
    if (const MeshRenderer* source = materialsFrom.get(); source && source != this)
        return source->materials.empty()
                   ? nullptr
                   : source->materials[std::min(index, source->materials.size() - 1)].get();
    if (materials.empty()) return nullptr;
    // With two materials, submeshes 0, 1 and 2 get slots 0, 1 and 1. The result is still null when
    // the slot itself is empty.
    return materials[std::min(index, materials.size() - 1)].get();
}

void MeshRenderer::onEnable() {
    joinRenderList(*this, &RenderList::meshes);
}
void MeshRenderer::onDisable() {
    leaveRenderList(*this, &RenderList::meshes);
}

}  // namespace fd
