/*
 * Gives animation tests a world that steps the Animation subsystem, with one controller text
 * usable in two ways. character() attaches it straight to an Animator, while load() builds objects
 * from scene text, which can name it as the asset "character".
 */
#pragma once
// A world with the Animation subsystem, and a character controller written as a file would be.
#include <memory>
#include <string>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/register.h"
#include "platform/scene/scene_manager.h"
#include "support/fixture.h"

namespace fd::test {

// The earlier matching rule wins, so walk and run together give Run. The third rule has no
// condition and leads back to Idle once both are false.
inline const char* kCharacter = R"({
  "parameters": {"walk": false, "run": false, "leave": false},
  "states": [
    {"name": "Idle", "length": 2},
    {"name": "Walk", "length": 1, "rootMotion": 1.5},
    {"name": "Run", "length": 0.5, "rootMotion": 4},
    {"name": "PushUp", "length": 1.5, "pose": "Exercise1"},
    {"name": "Throw", "length": 1, "loop": false}
  ],
  "rules": [
    {"when": "run", "state": "Run"},
    {"when": ["walk"], "state": "Walk"},
    {"from": ["Walk", "Run"], "state": "Idle"},
    {"from": "PushUp", "when": "leave", "state": "Idle"},
    {"from": "Throw", "atEnd": true, "state": "Idle"}
  ]
})";

// Uses EXPECT because gtest's ASSERT macros need a void function; after a failed parse the caller
// gets a null pointer.
inline std::shared_ptr<AnimatorController> controllerFrom(const char* text) {
    ControllerParse parsed = parseAnimatorController(text, "test");
    EXPECT_TRUE(parsed.controller) << "line " << parsed.errorLine << ": " << parsed.error;
    return parsed.controller;
}

class AnimFixture : public WorldFixture {
  protected:
    AnimFixture() {
        world.setService<Animation>(&animation);
        world.addSubsystem(animation);
        registerAnimComponents(registry);
        assets.add<AnimatorController>("character", controllerFrom(kCharacter));
    }
    // Members are built in this order, so the assets and registry exist before the scene manager
    // receives them.
    Animation animation{world};
    ComponentRegistry registry;
    AssetLibrary assets{"/nonexistent"};
    SceneManager scenes{world, assets, registry};

    void load(const std::string& objects) {
        LoadResult r = scenes.instantiateText(R"({"objects": [)" + objects + "]}");
        for (auto& e : r.errors)
            ADD_FAILURE() << e.text();
    }

    Animator& character(const char* controller = kCharacter) {
        Animator& a = world.createObject("character").addComponent<Animator>();
        a.setController(controllerFrom(controller));
        return a;
    }
};

}  // namespace fd::test
