/*
 * start() launches a routine that waits timegiven seconds, then deactivates the whole object, not
 * just this component.
 */
#include "cutscenes/OnForSec.h"

#include "platform/core/object.h"

namespace fd::game {

void OnForSec::describe(Describe<OnForSec>& d) {
    d.field("timegiven", &OnForSec::timegiven);
}

void OnForSec::start() {
    startRoutine(SwitchOffLater());
}

Routine OnForSec::SwitchOffLater() {
    co_await wait(timegiven);
    object().setActive(false);
}

}  // namespace fd::game
