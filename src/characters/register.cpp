/*
 * Enters twenty component types in a registry, each under a text name spelled like its class. All
 * the work is one function that runs straight through and keeps no state of its own; the registry
 * is passed in by the caller and changed in place.
 */
#include "characters/register.h"

#include "characters/CarColors.h"
#include "characters/ChangePlayer.h"
#include "characters/Destinations.h"
#include "characters/InitiatePosition.h"
#include "characters/KeepMyPosition.h"
#include "characters/NavMeshTest.h"
#include "characters/PerformTask.h"
#include "characters/Player.h"
#include "characters/PlayerAnimationC.h"
#include "characters/PlayerInputControllerC.h"
#include "characters/PlayerMove.h"
#include "characters/PlayerRotate.h"
#include "characters/Positions.h"
#include "characters/RPGCamera.h"
#include "characters/SelectCar.h"
#include "characters/SidePlayers.h"
#include "characters/Sprint.h"
#include "characters/TakePosition.h"
#include "characters/TargetMove.h"
#include "characters/Texturing.h"
#include "platform/scene/registry.h"

namespace fd::game {

// The template argument picks the type and the string is the name it is registered under. The
// compiler does not tie the two together, so renaming a class leaves its old name standing here. A
// new component needs its header included above as well as a line in this list.
void registerCharactersComponents(ComponentRegistry& registry) {
    registry.add<Texturing>("Texturing");
    registry.add<CarColors>("CarColors");
    registry.add<SelectCar>("SelectCar");
    registry.add<PlayerMove>("PlayerMove");
    registry.add<PlayerInputControllerC>("PlayerInputControllerC");
    registry.add<PlayerAnimationC>("PlayerAnimationC");
    registry.add<NavMeshTest>("NavMeshTest");
    registry.add<PlayerRotate>("PlayerRotate");
    registry.add<Sprint>("Sprint");
    registry.add<RPGCamera>("RPGCamera");
    registry.add<Player>("Player");
    registry.add<ChangePlayer>("ChangePlayer");
    registry.add<PerformTask>("PerformTask");
    registry.add<SidePlayers>("SidePlayers");
    registry.add<InitiatePosition>("InitiatePosition");
    registry.add<TakePosition>("TakePosition");
    registry.add<KeepMyPosition>("KeepMyPosition");
    registry.add<TargetMove>("TargetMove");
    registry.add<Positions>("Positions");
    registry.add<Destinations>("Destinations");
}

}  // namespace fd::game
