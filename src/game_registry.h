#pragma once
// Adds every game component to the registry, one registration function per game folder.
namespace fd {
class ComponentRegistry;
void registerGameComponents(ComponentRegistry& registry);
}  // namespace fd
