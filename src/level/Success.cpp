#include "level/Success.h"

#include "common/config.h"
#include "common/game_manager_lookup.h"
#include "common/levels.h"
#include "level/GameManager.h"
#include "platform/core/world.h"

namespace fd::game {

void Success::describe(Describe<Success>& d) {
    d.field("target", &Success::target).required().minCount(kLevelCount);
    d.field("CarTarget", &Success::CarTarget);
}

void Success::start() {
    GameManager* gm = gameManager(GM, *this);
    if (!gm) return;
    Target = objectAt(target, gm->Level, "target", *this);
    Object* framed = Target.get();
    if (!framed) return;
    bool byCar = CarTarget && framed == CarTarget.get();
    object().setPosition(framed->position() + (byCar ? kCarOffset : kTargetOffset));
}

void Success::update() {
    Object* framed = Target.get();
    if (!framed) return;
    vec3 centre = framed->position();
    quat turn = angleAxis(kOrbitDegreesPerSecond * world().time().delta(), vec3(0, 1, 0));
    object().setPosition(centre + turn * (object().position() - centre));
    object().lookAt(centre);
}

}  // namespace fd::game
