/*
 * Both public calls go through setOnFoot, so taking and giving control touch the same components.
 */
#include "characters/father_control.h"

#include "characters/PlayerAnimationC.h"
#include "characters/PlayerInputControllerC.h"
#include "characters/PlayerMove.h"
#include "platform/core/log.h"

namespace fd::game {

namespace {

// The type name is passed only for the log. A missing component is logged and the remaining ones
// are still switched.
template <class T>
void setEnabledOn(Object& father, bool enabled, const char* type) {
    if (auto* component = father.getComponent<T>())
        component->setEnabled(enabled);
    else
        log::error("'{}' has no {}: the father's on-foot controls are incomplete", father.path(),
                   type);
}

void setOnFoot(Object& father, bool enabled) {
    setEnabledOn<PlayerMove>(father, enabled, "PlayerMove");
    setEnabledOn<PlayerInputControllerC>(father, enabled, "PlayerInputControllerC");
    setEnabledOn<PlayerAnimationC>(father, enabled, "PlayerAnimationC");
}

}  // namespace

// Takes are not counted: after two of them, a single give switches everything back on.
void takeFatherControl(Object& father) {
    setOnFoot(father, false);
}

void giveFatherControl(Object& father) {
    setOnFoot(father, true);
}

}  // namespace fd::game
