#pragma once
// Small scenes for the father, the family, the cameras and the walk-to tasks: a headless engine
// with real physics (and navigation where a test asks for it), a game manager that holds the
// shared references but does not run the level, and builders for the pieces the tests need.
#include <memory>
#include <string>
#include <vector>

#include "characters/NavMeshTest.h"
#include "characters/PlayerAnimationC.h"
#include "characters/PlayerInputControllerC.h"
#include "characters/PlayerMove.h"
#include "characters/father_control.h"
#include "level/GameManager.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/input/input.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "support/game_fixture.h"

namespace fd::test {

using game::GameManager;

// Walk, Run and Idle picked by "run" and "walk", plus task states played by name. Root motion
// is off unless a test turns it on, so only the mover moves the father.
inline std::shared_ptr<AnimatorController> familyController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "family";
    c->parameters = {{"walk", false}, {"run", false}, {"tray", false}};
    for (const char* state : {"Idle", "Walk", "Run", "Clean", "Wave"})
        c->states.push_back({state, 1.0f, true, 0.0f, ""});
    c->states[3].rootMotionSpeed = 1.0f;  // cleaning moves the father by its own motion
    c->defaultState = "Idle";
    c->rules = {{{{"run", true}}, {}, false, "Run"},
                {{{"walk", true}}, {}, false, "Walk"},
                {{}, {"Walk", "Run"}, false, "Idle"}};
    return c;
}

class CharactersTest : public GameFixture {
  protected:
    CharactersTest() {
        if (!world.findService<Physics>()) ownPhysics = std::make_unique<Physics>(world);
    }

    std::unique_ptr<Physics> ownPhysics;
    std::unique_ptr<Navigation> ownNavigation;

    Input& input() { return world.service<Input>(); }
    InputSource& pad() { return input().scripted(); }

    // A game manager that holds references only: left disabled, it never starts a level.
    GameManager& manager(int level) {
        Object& o = detached("GameManager");
        auto& gm = o.addComponent<GameManager>();
        gm.setEnabled(false);
        gm.Level = level;
        enter(o);
        return gm;
    }

    Object& ground(vec3 size = vec3(60.0f, 1.0f, 60.0f)) {
        Object& o = world.createObject("Ground");
        o.setPosition(vec3(0.0f, -0.5f, 0.0f));
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }

    Object& wall(vec3 at, vec3 size, std::string tag) {
        Object& o = world.createObject("Wall");
        o.setTag(std::move(tag));
        o.setPosition(at);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }

    // A trigger volume of `size` at `at`.
    Object& volume(vec3 at, vec3 size = vec3(2.0f)) {
        Object& o = detached("Volume");
        o.setPosition(at);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(size);
        box.setTrigger(true);
        return o;
    }

    // The father on foot: tagged "Player", a character mover, an animator and his on-foot
    // components. Kept detached so a test can add more before he enters.
    Object& fatherDetached(vec3 at = vec3(0.0f, 0.05f, 0.0f)) {
        Object& o = detached("Father");
        o.setTag("Player");
        o.setPosition(at);
        auto& mover = o.addComponent<CharacterMover>();
        mover.setRadius(0.4f);
        mover.setHeight(1.8f);
        mover.setCenter(vec3(0.0f, 0.9f, 0.0f));
        o.addComponent<Animator>().setController(familyController());
        o.addComponent<game::PlayerMove>();
        o.addComponent<game::PlayerInputControllerC>();
        o.addComponent<game::PlayerAnimationC>();
        return o;
    }
    Object& father(vec3 at = vec3(0.0f, 0.05f, 0.0f)) {
        Object& o = fatherDetached(at);
        enter(o);
        return o;
    }

    // Real navigation over the ground: built when the first agent needs it.
    void withNavigation() {
        if (!world.findService<Navigation>()) ownNavigation = std::make_unique<Navigation>(world);
    }

    // A family member who walks: agent and walker, both off until a walk hands them on.
    Object& walker(vec3 at, std::string name = "Son") {
        Object& o = detached(std::move(name));
        o.setTag("OtherPlayers");
        o.setPosition(at);
        o.addComponent<Animator>().setController(familyController());
        auto& agent = o.addComponent<NavAgent>();
        agent.setSpeed(3.5f);
        agent.setEnabled(false);
        o.addComponent<game::NavMeshTest>().setEnabled(false);
        enter(o);
        return o;
    }

    Object& marker(vec3 at, std::string name = "Marker") {
        Object& o = world.createObject(std::move(name));
        o.setPosition(at);
        return o;
    }

    static bool param(const Object& o, const char* name) {
        return o.getComponent<Animator>()->getBool(name);
    }
};

}  // namespace fd::test
