/*
 * Declares the call that adds the dialogue components to a registry.
 */
#pragma once
namespace fd {
class ComponentRegistry;
}

namespace fd::game {
void registerDialogueComponents(ComponentRegistry& registry);
}
