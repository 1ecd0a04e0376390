/*
 * Adds the frontend components to the registry that registerGameComponents() passes in, each under
 * a string equal to its class name.
 */
#include "frontend/register.h"

#include "frontend/CLManager.h"
#include "frontend/LoadingCanvas.h"
#include "frontend/LoadingScript.h"
#include "frontend/MainMenu.h"
#include "frontend/MusicOn.h"
#include "frontend/RotateCam.h"
#include "frontend/SettingMusic.h"
#include "frontend/Share.h"
#include "frontend/SliderMove.h"
#include "platform/scene/registry.h"

namespace fd::game {

void registerFrontendComponents(ComponentRegistry& registry) {
    // The string is a literal separate from the C++ type, so renaming the class alone leaves the
    // registered name unchanged.
    registry.add<MainMenu>("MainMenu");
    registry.add<SettingMusic>("SettingMusic");
    registry.add<MusicOn>("MusicOn");
    registry.add<CLManager>("CLManager");
    registry.add<LoadingScript>("LoadingScript");
    registry.add<LoadingCanvas>("LoadingCanvas");
    registry.add<Share>("Share");
    registry.add<RotateCam>("RotateCam");
    registry.add<SliderMove>("SliderMove");
}

}  // namespace fd::game
