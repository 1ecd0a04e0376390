/*
 * Declares the single entry point for registering the level components.
 */
#pragma once
namespace fd {
class ComponentRegistry;
}

namespace fd::game {
void registerLevelComponents(ComponentRegistry& registry);
}
