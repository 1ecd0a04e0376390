/*
 * Switches a car between its stop drag and its rolling drag, on behalf of a stop.
 */
#include "activities/school_run.h"

namespace fd::game {

void holdAtStop(Object& car, bool held, const Component& stop) {
    setCarDrag(car, held ? kStopDrag : kRollingDrag, stop);
}

}  // namespace fd::game
