/*
 * Declares a registration function; the forward declaration suffices because the registry is taken
 * by reference.
 */
#pragma once
namespace fd {
class ComponentRegistry;
}

namespace fd::game {
void registerActivitiesComponents(ComponentRegistry& registry);
}
