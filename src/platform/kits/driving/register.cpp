/*
 * Makes the driving kit's three components known to a registry, each under a string that matches
 * its class name.
 */
#include "platform/kits/driving/register.h"

#include "platform/kits/driving/car_controller.h"
#include "platform/kits/driving/drive_pedal.h"
#include "platform/kits/driving/driving_controls.h"

namespace fd {

void registerDrivingComponents(ComponentRegistry& registry) {
    registry.add<CarController>("CarController");
    registry.add<DrivingControls>("DrivingControls");
    registry.add<DrivePedal>("DrivePedal");
}

}  // namespace fd
