/*
 * Hands TextOffNow to invoke with OffTime as the delay; the same method is also described as an
 * op.
 */
#include "cutscenes/textOff.h"

#include "platform/core/object.h"

namespace fd::game {

void textOff::describe(Describe<textOff>& d) {
    d.field("OffTime", &textOff::OffTime);
    d.op("TextOffNow", &textOff::TextOffNow);
}

void textOff::start() {
    invoke(&textOff::TextOffNow, static_cast<float>(OffTime));
}

void textOff::TextOffNow() {
    object().setActive(false);
}

}  // namespace fd::game
