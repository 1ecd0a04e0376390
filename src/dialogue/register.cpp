/*
 * Enters the dialogue components into a registry, each under its own class name, so that code
 * holding only the name can ask for the type.
 */
#include "dialogue/register.h"

#include "dialogue/CameraMoveLeft.h"
#include "dialogue/CameraMoveRight.h"
#include "dialogue/ChatBox.h"
#include "dialogue/HalfCamView.h"
#include "platform/scene/registry.h"

namespace fd::game {

void registerDialogueComponents(ComponentRegistry& registry) {
    registry.add<CameraMoveLeft>("CameraMoveLeft");
    registry.add<CameraMoveRight>("CameraMoveRight");
    registry.add<HalfCamView>("HalfCamView");
    registry.add<ChatBox>("ChatBox");
}

}  // namespace fd::game
