#pragma once
#include "platform/scene/registry.h"

namespace fd {

// BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Rigidbody, CharacterMover.
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace fd
