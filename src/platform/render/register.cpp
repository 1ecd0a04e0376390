/*
 * Adds the render component types to the given registry, each under a text name that is the same
 * as its class name.
 */
#include "platform/render/register.h"

#include "platform/render/camera.h"
#include "platform/render/character_rig.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/rain.h"

namespace fd {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<Light>("Light");
    registry.add<CharacterRig>("CharacterRig");
    registry.add<Rain>("Rain");
}

}  // namespace fd
