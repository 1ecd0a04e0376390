#include "activities/school_run.h"

#include "common/config.h"
#include "platform/physics/rigidbody.h"

namespace fd::game {

void holdAtStop(Object& car, bool held, const Component& stop) {
    if (auto* body = car.getComponent<Rigidbody>())
        body->setDrag(held ? kStopDrag : kRollingDrag);
    else
        configError(stop, "'" + car.path() + "' stops here but has no rigid body");
}

}  // namespace fd::game
