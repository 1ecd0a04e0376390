/*
 * Writes the drag straight to the rigid body; nothing here restores the earlier value, so whoever
 * holds the car must release it.
 */
#include "common/car_drag.h"

#include "common/config.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"

namespace fd::game {

void setCarDrag(Object& car, float drag, const Component& owner) {
    if (auto* body = car.getComponent<Rigidbody>())
        body->setDrag(drag);
    else
        configError(owner, "'" + car.path() + "' is the car but has no rigid body");
}

}  // namespace fd::game
