#pragma once
// The choices a player makes in a level that the screen alone does not settle: which picker
// button to press (a colour, a fur), when to press or how long to hold a button whose effect
// depends on timing, where to walk when no task volume points the way. Everything else the bot
// reads off the level as it plays (the OK, next and dialogue buttons, the task volumes).
//
// A plan is a list of steps done in order; the bot moves on to the next step once a step is
// done. For example:
//
//     using S = PlanStep;
//     plan.steps = {S::press("Throw"), S::press("Throw", 1.3),  // aim, then power 1.3 s later
//                   S::hold("Push Up", 4.0),                    // the finger on it for 4 s
//                   S::walkTo("Front Door Mat"),                // walk there, then go on
//                   S::chase("Catch Me")};                      // run after them all
#include <string>
#include <utility>
#include <vector>

namespace fd {

struct PlanStep {
    enum class Action {
        Press,   // tap the button `name`
        Hold,    // put a finger on the button `name` and lift it `holdSeconds` later
        WalkTo,  // walk (or drive) the player's body to the object `name`
        Chase,   // sprint after the nearest volume `name` of the level until none is left
    };
    Action action = Action::Press;
    // The object's name as the scene gives it (found in the whole scene; the first match).
    std::string name;
    // Press and Hold: game seconds the button must have been shown and on top before the bot
    // acts; 0 acts as soon as it shows.
    double afterShown = 0.0;
    // Hold only: game seconds the finger stays down.
    double holdSeconds = 0.0;
    // Press only: a cue the press also waits for, read off the screen. With `mark` set, the
    // object `watch` and the object `mark` are within `within` (a fraction of the screen's
    // width) of each other across the screen; otherwise the slider `watch` stands at `atLeast`
    // of its range or more.
    std::string watch;
    std::string mark;
    float within = 0.0f;
    float atLeast = 0.0f;

    static PlanStep press(std::string name, double afterShown = 0.0) {
        return make(Action::Press, std::move(name), afterShown, 0.0);
    }
    static PlanStep hold(std::string name, double seconds, double afterShown = 0.0) {
        return make(Action::Hold, std::move(name), afterShown, seconds);
    }
    static PlanStep pressWhenLinedUp(std::string name, std::string watch, std::string mark,
                                     float within) {
        PlanStep step = press(std::move(name));
        step.watch = std::move(watch);
        step.mark = std::move(mark);
        step.within = within;
        return step;
    }
    static PlanStep pressWhenFull(std::string name, std::string slider, float atLeast) {
        PlanStep step = press(std::move(name));
        step.watch = std::move(slider);
        step.atLeast = atLeast;
        return step;
    }
    static PlanStep walkTo(std::string name) {
        return make(Action::WalkTo, std::move(name), 0.0, 0.0);
    }
    // Waits until the level shows a volume of that name, then runs after the nearest one, and
    // the next, until the last has gone.
    static PlanStep chase(std::string name) {
        return make(Action::Chase, std::move(name), 0.0, 0.0);
    }

  private:
    static PlanStep make(Action action, std::string name, double afterShown, double holdSeconds) {
        PlanStep step;
        step.action = action;
        step.name = std::move(name);
        step.afterShown = afterShown;
        step.holdSeconds = holdSeconds;
        return step;
    }
};

struct LevelPlan {
    // The level this plan plays.
    int level = 0;
    // What the player does on top of what the level shows, in order.
    std::vector<PlanStep> steps;
    // The level is a sprint: on foot the bot keeps a finger on the run button on its way.
    bool sprint = false;
    // Game seconds the bot gives the level before calling it lost.
    double timeLimit = 480.0;
};

LevelPlan planFor(int level);

}  // namespace fd
