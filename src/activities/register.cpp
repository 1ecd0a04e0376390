/*
 * Ties the activity component types to names in the registry that the caller passes in. It creates
 * no component itself and keeps no state. A new activity needs its header included above and its
 * own line in the function.
 */
#include "activities/register.h"

#include "activities/AssignExercise.h"
#include "activities/BasketBallPlay.h"
#include "activities/BasketBallTrigger.h"
#include "activities/CatchMe.h"
#include "activities/ChairBack.h"
#include "activities/DoTheDance.h"
#include "activities/DogWalk.h"
#include "activities/DropSchool.h"
#include "activities/Exercise.h"
#include "activities/FlashPicks.h"
#include "activities/FootBall.h"
#include "activities/FruitTest.h"
#include "activities/OnlineShopping.h"
#include "activities/PickKids.h"
#include "activities/PickMe.h"
#include "activities/PickTray.h"
#include "activities/PlayGame.h"
#include "activities/SafaiProgram.h"
#include "activities/ServeBreakfast.h"
#include "activities/SitHere.h"
#include "activities/SitPlayer.h"
#include "activities/SitWithChair.h"
#include "activities/SofaCovers.h"
#include "activities/TriggerOff.h"
#include "activities/crismasCeleb.h"

#include "platform/scene/registry.h"

namespace fd::game {

// The tasks and mini-games levels are built from; each adds its components here.
void registerActivitiesComponents(ComponentRegistry& registry) {
    registry.add<BasketBallTrigger>("BasketBallTrigger");
    registry.add<BasketBallPlay>("BasketBallPlay");
    registry.add<FootBall>("FootBall");
    // PlayGame holds a reference to a FootBall and reads its pass count, so a pitch needs both
    // components.
    registry.add<PlayGame>("PlayGame");
    registry.add<Exercise>("Exercise");
    registry.add<AssignExercise>("AssignExercise");
    registry.add<DoTheDance>("DoTheDance");
    registry.add<FlashPicks>("FlashPicks");
    // The two seat kinds are registered, but not their base Seat: its constructor is protected and
    // needs a Kind, which only a derived class supplies.
    registry.add<SitHere>("SitHere");
    registry.add<SitWithChair>("SitWithChair");
    registry.add<ChairBack>("ChairBack");
    registry.add<SitPlayer>("SitPlayer");
    registry.add<FruitTest>("FruitTest");
    registry.add<PickTray>("PickTray");
    registry.add<ServeBreakfast>("ServeBreakfast");
    registry.add<SafaiProgram>("SafaiProgram");
    registry.add<CatchMe>("CatchMe");
    registry.add<DogWalk>("DogWalk");
    // The name is a plain string that the compiler does not compare with the type, so renaming the
    // class does not change it.
    registry.add<crismasCeleb>("crismasCeleb");
    registry.add<OnlineShopping>("OnlineShopping");
    registry.add<SofaCovers>("SofaCovers");
    registry.add<TriggerOff>("TriggerOff");
    registry.add<PickKids>("PickKids");
    registry.add<DropSchool>("DropSchool");
    registry.add<PickMe>("PickMe");
}

}  // namespace fd::game
