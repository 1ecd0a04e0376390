#pragma once
#include "platform/scene/registry.h"

namespace fd {

// Camera, MeshRenderer, Light, CharacterRig.
void registerRenderComponents(ComponentRegistry& registry);

}  // namespace fd
