/*
 * Adds the NavAgent component type to a registry under that name.
 */
#include "platform/nav/register.h"

#include "platform/nav/nav_agent.h"

namespace fd {

void registerNavComponents(ComponentRegistry& registry) {
    registry.add<NavAgent>("NavAgent");
}

}  // namespace fd
