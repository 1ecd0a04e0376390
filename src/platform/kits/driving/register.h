#pragma once
#include "platform/scene/registry.h"

namespace fd {

// CarController, DrivingControls.
void registerDrivingComponents(ComponentRegistry& registry);

}  // namespace fd
