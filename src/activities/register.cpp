#include "activities/register.h"

#include "platform/scene/registry.h"

namespace fd::game {

// The tasks and mini-games levels are built from; each adds its components here.
void registerActivitiesComponents([[maybe_unused]] ComponentRegistry& registry) {}

}  // namespace fd::game
