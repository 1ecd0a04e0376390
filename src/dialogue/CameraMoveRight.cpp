/*
 * Logs a marker after a move without a conversation hands back the view.
 */
#include "dialogue/CameraMoveRight.h"

#include "platform/core/log.h"

namespace fd::game {

void CameraMoveRight::onPlainHandBack() {
    log::info("co1");
}

}  // namespace fd::game
