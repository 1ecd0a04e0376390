/*
 * Declares the registration function; the forward declaration spares includers the registry
 * header.
 */
#pragma once
namespace fd {
class ComponentRegistry;
}

namespace fd::game {
void registerCharactersComponents(ComponentRegistry& registry);
}
