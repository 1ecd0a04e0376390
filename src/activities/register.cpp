#include "activities/register.h"

#include "activities/AssignExercise.h"
#include "activities/BasketBallPlay.h"
#include "activities/BasketBallTrigger.h"
#include "activities/DoTheDance.h"
#include "activities/Exercise.h"
#include "activities/FootBall.h"
#include "activities/PlayGame.h"

#include "platform/scene/registry.h"

namespace fd::game {

// The tasks and mini-games levels are built from; each adds its components here.
void registerActivitiesComponents(ComponentRegistry& registry) {
    registry.add<BasketBallTrigger>("BasketBallTrigger");
    registry.add<BasketBallPlay>("BasketBallPlay");
    registry.add<FootBall>("FootBall");
    registry.add<PlayGame>("PlayGame");
    registry.add<Exercise>("Exercise");
    registry.add<AssignExercise>("AssignExercise");
    registry.add<DoTheDance>("DoTheDance");
}

}  // namespace fd::game
