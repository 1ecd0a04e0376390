// Prints what the father and the family cost per frame: the father walking under the stick
// with his follow camera (a wall line test every frame) and four family members walking to
// and fro with their walkers on the navigation mesh, as one level has them at most.
// Run the Release build: build/release/bench/bench_characters
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "characters/NavMeshTest.h"
#include "characters/PlayerAnimationC.h"
#include "characters/PlayerInputControllerC.h"
#include "characters/PlayerMove.h"
#include "characters/RPGCamera.h"
#include "characters/walk.h"
#include "level/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_mover.h"

namespace {

using Clock = std::chrono::steady_clock;
using fd::Object;
using fd::vec3;

// Builds a new controller on each call, so the father and the four members each get their own
// rather than sharing one.
std::shared_ptr<fd::AnimatorController> gaits() {
    auto c = std::make_shared<fd::AnimatorController>();
    c->name = "family";
    c->parameters = {{"walk", false}, {"run", false}};
    // The three states differ in nothing but their names. The rules and the default state below
    // refer to them by these same strings, so a rename has to be made in all of those places.
    for (const char* state : {"Idle", "Walk", "Run"})
        c->states.push_back({state, 1.0f, true, 0.0f, ""});
    c->defaultState = "Idle";
    // The third rule has no condition. It lists Walk and Run as the states it may leave, and so
    // leads back to Idle once neither flag is set.
    c->rules = {{{{"run", true}}, {}, false, "Run"},
                {{{"walk", true}}, {}, false, "Walk"},
                {{}, {"Walk", "Run"}, false, "Idle"}};
    return c;
}

// Adds a fixed obstacle: a collider with no moving part. The position is the middle of the box, so
// a box standing on the ground needs a height of half its size.
void box(fd::World& world, vec3 at, vec3 size, const char* tag = "Untagged") {
    Object& o = world.createObject("Box");
    o.setTag(tag);
    o.setPosition(at);
    o.addComponent<fd::BoxCollider>().setSize(size);
}

// A garden with a house wall the camera keeps meeting.
void buildGarden(fd::World& world) {
    // The ground is 1 thick and centred at -0.5, which puts its top at height 0, where the family
    // members are placed.
    box(world, vec3(0, -0.5f, 0), vec3(80, 1, 80));
    box(world, vec3(0, 3, 12), vec3(30, 6, 1), "Wall");
    box(world, vec3(-12, 3, 0), vec3(1, 6, 24), "Wall");
    // The crates stand at x = -12, -7, -2, 3, 8 and 13 on z = -10, between the two ends of the
    // family's walks. The fourth member walks along x = 3, so one crate lies straight in its way.
    for (int i = 0; i < 6; ++i)
        box(world, vec3(i * 5.0f - 12, 0.5f, -10), vec3(1, 1, 1));
}

// Makes the father and then his camera. Both are put together detached and enter the scene only
// when their components, and the camera's target, are set.
Object& father(fd::World& world) {
    Object& o = world.createDetached("Father", nullptr);
    o.setTag("Player");
    auto& mover = o.addComponent<fd::CharacterMover>();
    mover.setCenter(vec3(0, 1, 0));
    o.addComponent<fd::Animator>().setController(gaits());
    o.addComponent<fd::game::PlayerMove>();
    o.addComponent<fd::game::PlayerInputControllerC>();
    o.addComponent<fd::game::PlayerAnimationC>();
    world.enterScene(o);
    Object& camera = world.createDetached("MainCamera", nullptr);
    auto& follow = camera.addComponent<fd::game::RPGCamera>();
    follow.target = &o;
    follow.LevelRotation.assign(40, 0.0f);
    world.enterScene(camera);
    return o;
}

// The agent and the walker start disabled. The main loop takes a disabled walker as one with
// nothing to do, so every member is sent off in the first frame.
Object& member(fd::World& world, vec3 at) {
    Object& o = world.createDetached("Member", nullptr);
    o.setPosition(at);
    o.addComponent<fd::Animator>().setController(gaits());
    o.addComponent<fd::NavAgent>().setEnabled(false);
    o.addComponent<fd::game::NavMeshTest>().setEnabled(false);
    world.enterScene(o);
    return o;
}

// Takes its own copy to sort, so the caller's list keeps its order. The list must not be empty and
// p runs from 0 to 1: with 3000 values, 0.99 gives index 2969 (2969.01 cut down) and 1.0 gives the
// last, the maximum.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main() {
    fd::log::setQuiet(true);
    // The random number keeps runs at the same time out of each other's data folder.
    auto dataDir = std::filesystem::temp_directory_path() /
                   ("familydays-bench-" + std::to_string(std::random_device{}()));
    {
        fd::EngineOptions options;
        options.dataDir = dataDir;
        fd::Engine engine(options);
        fd::World& world = engine.world();
        buildGarden(world);
        auto& gm = world.createObject("GameManager").addComponent<fd::game::GameManager>();
        gm.setEnabled(false);  // holds the level number only
        Object& dad = father(world);

        std::vector<Object*> family;
        std::vector<Object*> ends;
        for (int i = 0; i < 4; ++i) {
            family.push_back(&member(world, vec3(i * 3.0f - 6, 0, -4)));
            ends.push_back(&world.createObject("End"));
            // Even members get an end at z = -16 and odd ones at z = 8. The loop flips an end
            // before it is first used, so the even ones set out towards 8 and the odd ones towards
            // -16.
            ends.back()->setPosition(vec3(i * 3.0f - 6, 0, (i % 2 ? 8.0f : -16.0f)));
        }

        auto& pad = world.service<fd::Input>().scripted();
        pad.setAxis(fd::Axis::Vertical, 1.0f);
        constexpr int kFrames = 3000;
        std::vector<double> frames;
        frames.reserve(kFrames);
        int walks = 0;
        // The camera stick changes sides every 240 frames, 4 seconds of game time: frames 0 to 239
        // turn by -0.08, 240 to 479 by 0.08, and so on.
        for (int i = 0; i < kFrames; ++i) {
            // The father walks in slow circles; the family walks to and fro.
            pad.setAxis(fd::Axis::MouseX, (i / 240) % 2 ? 0.08f : -0.08f);
            // A walker that is disabled again has ended its walk: its end moves to the other side
            // and it is sent back. This happens before the clock starts, so the hand-off call
            // itself is not in the frame time.
            for (size_t m = 0; m < family.size(); ++m)
                if (!family[m]->getComponent<fd::game::NavMeshTest>()->enabled()) {
                    vec3 p = ends[m]->position();
                    ends[m]->setPosition(vec3(p.x, p.y, p.z > 0 ? -16.0f : 8.0f));
                    fd::game::sendWalking(*family[m], ends[m], gm);
                    ++walks;
                }
            auto start = Clock::now();
            engine.frame(1.0 / 60.0);
            frames.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        double total = 0.0;
        for (double f : frames)
            total += f;
        std::printf("characters: %d frames, father walking with follow camera, 4 walkers\n",
                    kFrames);
        std::printf("  frame ms: mean %.3f  median %.3f  p99 %.3f  max %.3f\n", total / kFrames,
                    percentile(frames, 0.5), percentile(frames, 0.99), percentile(frames, 1.0));
        // These figures show that the run did real work: a low count of walks or a father still at
        // his start would make the frame times meaningless.
        std::printf("  walks handed off: %d; father ended at (%.1f, %.1f, %.1f)\n", walks,
                    dad.position().x, dad.position().y, dad.position().z);
    }
    // With an error code the removal does not throw, so a leftover folder cannot spoil a finished
    // run. The engine went out of scope above, before its folder is deleted.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
