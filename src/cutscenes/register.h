/*
 * Declares the single function that registers the cutscene components.
 */
#pragma once
namespace fd {
class ComponentRegistry;
}

namespace fd::game {
void registerCutscenesComponents(ComponentRegistry& registry);
}
