#include "app/autoplay/level_plan.h"

namespace fd {

LevelPlan planFor(int level) {
    using S = PlanStep;
    LevelPlan plan;
    plan.level = level;
    switch (level) {
        case 3:  // the daughter's cat: the grey fur
            plan.steps = {S::press("Cat Fur 2")};
            break;
        case 6:  // the fruit quiz: one wrong answer among the right ones, as a learner gives
            plan.steps = {S::press("Sheet 1: Banana", 1.0), S::press("Sheet 2: Pear", 1.0),
                          S::press("Sheet 3: Apple", 1.0), S::press("Sheet 4: Pear", 1.0)};
            break;
        case 18:  // the car's new paint: blue, kept once the car shows it
            plan.steps = {S::press("Paint Blue", 1.0), S::press("Keep This Colour", 1.0)};
            break;
        case 10:  // the clothes buttons at the change spots, in the order they come
            plan.steps = {S::press("Son Clothes"), S::press("Father Clothes"),
                          S::press("Daughter Clothes")};
            break;
        case 26:  // the sofa shop: two covers tried, the second bought
            plan.steps = {S::press("Sofa Cover 3", 1.0), S::press("Sofa Cover 2", 1.0),
                          S::press("Buy Cover", 1.0)};
            break;
        case 25:  // the opening flight is skipped once it has been seen for a moment
            plan.steps = {S::press("Skip", 1.5)};
            break;
        case 4:  // the three picks as the father reaches each shelf, then the dance
            plan.steps.assign(3, S::press("Pick Up", 1.0));
            plan.steps.insert(plan.steps.end(), 5, S::press("Dance Move"));
            break;
        case 24:  // the three picks as the father reaches each shelf
        case 38:
            plan.steps.assign(3, S::press("Pick Up", 1.0));
            break;
        case 7:  // the five dance moves, each read for a moment before it is pressed
            plan.steps.assign(5, S::press("Dance Move", 1.0));
            break;
        case 17:  // the jog is run with the run button held, then the five dance moves
            plan.sprint = true;
            plan.steps.assign(5, S::press("Dance Move", 1.0));
            break;
        case 39:  // the Christmas dance, each move read for a moment before it is pressed
            plan.steps.assign(5, S::press("Dance Move", 1.0));
            break;
        case 8:  // five baskets: aim when the marker is under the ring, throw at full power
        case 29:
            for (int throwNumber = 0; throwNumber < 8; ++throwNumber) {
                plan.steps.push_back(S::pressWhenLinedUp("Throw", "Aim Marker", "Basket", 0.006f));
                plan.steps.push_back(S::pressWhenFull("Throw", "Power", 0.9f));
            }
            break;
        case 9:  // passes to both children as the ball comes back, then done once read
        case 34:
            plan.steps = {S::press("Pass to Daughter"), S::press("Pass to Son"),
                          S::press("Pass to Son"), S::press("Pass to Daughter"),
                          S::press("Done", 1.0)};
            break;
        case 15:  // the help, once the homework has been typed out
            plan.steps = {S::press("Help your Son")};
            break;
        case 19:  // the car's boarding spot is the car's own, not a volume of the level
            plan.steps = {S::walkTo("Boarding spot")};
            break;
        case 23:  // the film once the TV's menu has woken up
            plan.steps = {S::press("Play the Film", 1.5)};
            break;
        case 35:  // the story starts once the side view of the children has been seen
            plan.steps = {S::press("Read the Story", 1.5)};
            break;
        case 16:  // the stations: the first held in two goes once its hint is read, the others
                  // at once
            plan.steps = {S::hold("Exercise", 3.0, 1.5), S::hold("Exercise", 5.5),
                          S::hold("Exercise", 8.5), S::hold("Exercise", 8.5)};
            break;
        case 12:  // the children: sprint after the nearest until both are caught
        case 20:
        case 37:
            plan.steps = {S::chase("Catch Me")};
            break;
        default:
            break;
    }
    return plan;
}

}  // namespace fd
