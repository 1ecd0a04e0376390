/*
 * Describes a pedal's single setting, mapping the five names that scene data may use to their
 * controls.
 */
#include "platform/kits/driving/drive_pedal.h"

namespace fd {

void DrivePedal::describe(Describe<DrivePedal>& d) {
    d.field("control", &DrivePedal::control_,
            {{"left", Control::SteerLeft},
             {"right", Control::SteerRight},
             {"throttle", Control::Throttle},
             {"brake", Control::Brake},
             {"reverse", Control::Reverse}});
}

}  // namespace fd
