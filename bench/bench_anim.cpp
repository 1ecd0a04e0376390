// Prints what the animation subsystem costs per frame for a crowded level: 200 characters
// with the family's rules, switching between idle, walking and running, half of them moved by
// root motion.
// Run the Release build: build/release/bench/bench_anim
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* kFamily = R"({
  "parameters": {"walk": false, "run": false, "tray": false},
  "states": [{"name": "Idle", "length": 2}, {"name": "Walk", "length": 1, "rootMotion": 1.5},
             {"name": "Run", "length": 0.6, "rootMotion": 4}, {"name": "Clean", "length": 3}],
  "rules": [{"when": "run", "state": "Run"}, {"when": "walk", "state": "Walk"},
            {"from": ["Walk", "Run"], "state": "Idle"}]
})";

}  // namespace

int main() {
    fd::log::setQuiet(true);
    fd::World world;
    fd::Animation animation(world);
    world.setService<fd::Animation>(&animation);
    world.addSubsystem(animation);
    auto family = fd::parseAnimatorController(kFamily, "family").controller;

    std::vector<fd::Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        auto& a = world.createObject("character").addComponent<fd::Animator>();
        a.setController(family);
        a.setApplyRootMotion(i % 2 == 0);
        animators.push_back(&a);
    }
    std::vector<double> ms;
    for (int frame = 0; frame < 3000; ++frame) {
        // Every character changes its mind about once a second.
        for (size_t i = 0; i < animators.size(); ++i)
            if ((frame + i * 7) % 60 == 0) {
                animators[i]->setBool("walk", (frame / 60 + i) % 3 != 0);
                animators[i]->setBool("run", (frame / 60 + i) % 3 == 2);
            }
        auto start = Clock::now();
        animation.animate(1.0f / 60.0f);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("200 animators, 100 with root motion:  median %.3f ms, p99 %.3f ms per frame\n",
                ms[ms.size() / 2], ms[ms.size() * 99 / 100]);
    return 0;
}
