#pragma once
#include "platform/scene/registry.h"

namespace fd {

// Adds the widgets and on-screen controls to the scene files' component types.
void registerUiComponents(ComponentRegistry& registry);

}  // namespace fd
