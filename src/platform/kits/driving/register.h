#pragma once
#include "platform/scene/registry.h"

namespace fd {

// CarController, DrivingControls, DrivePedal.
void registerDrivingComponents(ComponentRegistry& registry);

}  // namespace fd
