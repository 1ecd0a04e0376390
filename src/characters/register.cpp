#include "characters/register.h"

#include "characters/CarColors.h"
#include "characters/SelectCar.h"
#include "characters/Texturing.h"
#include "platform/scene/registry.h"

namespace fd::game {

void registerCharactersComponents(ComponentRegistry& registry) {
    registry.add<Texturing>("Texturing");
    registry.add<CarColors>("CarColors");
    registry.add<SelectCar>("SelectCar");
}

}  // namespace fd::game
