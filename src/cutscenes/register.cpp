/*
 * Adds the cutscene component types to the registry passed in, each under a string that matches
 * its class name. A new component needs both its header and an add line here.
 */
#include "cutscenes/register.h"

#include "cutscenes/AnimationOnObject.h"
#include "cutscenes/AnimationOnStay.h"
#include "cutscenes/CutScene1.h"
#include "cutscenes/EyeCutScene.h"
#include "cutscenes/LamboCutScenes.h"
#include "cutscenes/OnForSec.h"
#include "cutscenes/OneByOne.h"
#include "cutscenes/T_Text.h"
#include "cutscenes/UpdatedCutScene.h"
#include "cutscenes/textOff.h"
#include "platform/scene/registry.h"

namespace fd::game {

// The strings are separate from the type names, so renaming a class leaves its registered name
// unchanged.
void registerCutscenesComponents(ComponentRegistry& registry) {
    registry.add<EyeCutScene>("EyeCutScene");
    registry.add<UpdatedCutScene>("UpdatedCutScene");
    registry.add<CutScene1>("CutScene1");
    registry.add<LamboCutScenes>("LamboCutScenes");
    registry.add<AnimationOnObject>("AnimationOnObject");
    registry.add<AnimationOnStay>("AnimationOnStay");
    registry.add<OnForSec>("OnForSec");
    registry.add<OneByOne>("OneByOne");
    registry.add<textOff>("textOff");
    registry.add<T_Text>("T_Text");
}

}  // namespace fd::game
