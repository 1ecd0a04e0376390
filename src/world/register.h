#pragma once
namespace fd {
class ComponentRegistry;
}

namespace fd::game {
// Doors, shutter, lift and car boarding.
void registerWorldComponents(ComponentRegistry& registry);
}  // namespace fd::game
