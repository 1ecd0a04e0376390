#pragma once
// The spine's small gameplay scene on real physics, with a father whose animator knows the
// activities' clips and bools, and helpers for the objects activities switch.
#include <memory>
#include <string>
#include <vector>

#include "support/play_scene.h"

namespace fd::test {

inline std::shared_ptr<AnimatorController> activityController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "activities";
    c->parameters = {{"walk", false},
                     {"tray", false},
                     {"OneHandTray", false},
                     {"leave", false},
                     {"fill", false}};
    for (const char* state : {"Idle", "Idle_Neutral_1", "Throw", "Kick", "Squats", "Pushups",
                              "Dance1", "Dance2", "Dance3", "Dance4", "Dance5", "Sitting", "Clean"})
        c->states.push_back({state, 1.0f, true, 0.0f, ""});
    c->defaultState = "Idle";
    return c;
}

class ActivityScene : public PlayScene {
  protected:
    // The scene of `level`, the instructions read and play handed over.
    void playLevel(int level) {
        play(level);
        father->getComponent<Animator>()->setController(activityController());
        gm->StartOk();
        step();
    }
    Animator& animatorOn(Object& o) {
        auto* a = o.getComponent<Animator>();
        if (!a) a = &o.addComponent<Animator>();
        a->setController(activityController());
        return *a;
    }
    Animator& fatherAnimator() { return *father->getComponent<Animator>(); }
    Object& zone() { return *gm->activeZone(); }
    // An object under the active zone, so it lives as long as the level.
    Object& inZone(std::string name, bool active = true) {
        Object& o = world.createObject(std::move(name), &zone());
        o.setActive(active);
        return o;
    }
};

}  // namespace fd::test
