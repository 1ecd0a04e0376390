#pragma once
// The spine's small gameplay scene standing on real physics: a floor, the father on foot (a
// character mover, an animator whose walk carries him by root motion, and his on-foot
// components), the car parked with its boarding spot marked on the minimap, children that can
// walk, and helpers that put trigger volumes and tagged bodies into the scene.
#include <memory>
#include <string>

#include "characters/NavMeshTest.h"
#include "characters/PlayerAnimationC.h"
#include "characters/PlayerInputControllerC.h"
#include "characters/PlayerMove.h"
#include "platform/kits/minimap/minimap_marker.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "support/spine_scene.h"
#include "world/PlayerCar.h"

namespace fd::test {

// The father's walk carries him forward at this speed while root motion is on.
constexpr float kWalkRootSpeed = 1.5f;

inline std::shared_ptr<AnimatorController> walkerController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "walker";
    c->parameters = {{"walk", false}, {"run", false}};
    c->states = {{"Idle", 1.0f, true, 0.0f, ""},
                 {"Walk", 1.0f, true, kWalkRootSpeed, ""},
                 {"Run", 1.0f, true, 3.0f, ""},
                 {"Wave", 1.0f, true, 0.0f, ""},
                 {"Cheer", 1.0f, true, 0.0f, ""}};
    c->rules = {{{{"run", true}}, {}, false, "Run"},
                {{{"walk", true}}, {}, false, "Walk"},
                {{}, {"Walk", "Run"}, false, "Idle"}};
    c->defaultState = "Idle";
    return c;
}

// An animator controller with only the given bool parameters (a door, a shutter).
inline std::shared_ptr<AnimatorController> switchController(std::vector<std::string> bools) {
    auto c = std::make_shared<AnimatorController>();
    c->name = "switch";
    for (auto& b : bools)
        c->parameters.push_back({b, false});
    c->states = {{"Idle", 1.0f, true, 0.0f, ""}};
    c->defaultState = "Idle";
    return c;
}

class PlayScene : public SpineTest {
  protected:
    PlayScene() {
        if (!world.findService<Physics>()) ownPhysics = std::make_unique<Physics>(world);
    }

    std::unique_ptr<Physics> ownPhysics;
    game::PlayerCar* playerCar = nullptr;
    Object* sitPlayer = nullptr;
    Object* outPosition = nullptr;
    std::vector<Object*> carCheckpoints;  // one per level, inactive

    // Builds the scene for `level` (every zone present), brings it in and runs one frame.
    void play(int level) {
        prefs.setInt("Level", level);
        build();
        furnish();
        enterScene();
        step();
    }

    void furnish() {
        Object& floor = make("Floor");
        floor.setPosition({0.0f, -0.5f, 0.0f});
        floor.addComponent<BoxCollider>().setSize({160.0f, 1.0f, 160.0f});

        auto& mover = father->addComponent<CharacterMover>();
        mover.setCenter({0.0f, 1.0f, 0.0f});
        father->setTag("Player");
        father->getComponent<Animator>()->setController(walkerController());
        father->addComponent<game::PlayerMove>();
        father->addComponent<game::PlayerInputControllerC>();
        father->addComponent<game::PlayerAnimationC>();

        for (Object* child : {gm->Son.get(), gm->Daughter.get()}) {
            child->addComponent<Animator>().setController(walkerController());
            child->addComponent<NavAgent>().setEnabled(false);
            child->addComponent<game::NavMeshTest>().setEnabled(false);
        }

        auto& carBox = car->addComponent<BoxCollider>();
        carBox.setSize({2.0f, 1.5f, 4.0f});
        carBox.setCenter({0.0f, 0.75f, 0.0f});
        car->setPosition({30.0f, 0.05f, 0.0f});
        auto* body = car->getComponent<Rigidbody>();
        body->setKinematic(true);
        body->setDrag(game::PlayerCar::kParkedDrag);
        playerCar = car->getComponent<game::PlayerCar>();
        sitPlayer = playerCar->SitPlayer.get();
        sitPlayer->addComponent<MinimapMarker>();
        outPosition = &make("OutPosition");
        outPosition->setPosition({26.0f, 0.0f, 3.0f});
        outPosition->setEulerAngles({0.0f, 270.0f, 0.0f});
        playerCar->OutPosition = outPosition;
        carCheckpoints.clear();
        for (int i = 0; i < 40; ++i) {
            carCheckpoints.push_back(&panel("CarCheckpoint" + std::to_string(i)));
            playerCar->Checkpoints.push_back(carCheckpoints.back());
        }
        gm->CarInButton = button("CarInButton");
    }

    // A trigger box under the active zone, built detached so its components can be configured
    // before it enters the scene with enter().
    Object& volume(std::string name, vec3 position, vec3 size = vec3(2.0f)) {
        Object& o = world.createDetached(std::move(name), nullptr);
        o.setPosition(position);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(size);
        box.setTrigger(true);
        return o;
    }

    // A small moving body with a tag, outside everything until moved.
    Object& taggedBody(std::string name, std::string tag, vec3 position = {0.0f, 50.0f, -50.0f}) {
        Object& o = world.createObject(std::move(name));
        o.setTag(std::move(tag));
        o.setPosition(position);
        o.addComponent<SphereCollider>().setRadius(0.3f);
        auto& body = o.addComponent<Rigidbody>();
        body.setKinematic(true);
        return o;
    }

    // Puts the father standing at `position` (the mover follows the teleport).
    void placeFather(vec3 position) { father->setPosition(position); }

    // Steps whole physics steps: frames of exactly one fixed step each.
    void physicsSteps(int steps = 1) { step(steps, Time::kFixedStep); }

    bool onFoot() const {
        return father->getComponent<game::PlayerMove>()->enabled() &&
               father->getComponent<game::PlayerInputControllerC>()->enabled() &&
               father->getComponent<game::PlayerAnimationC>()->enabled();
    }
    bool anyOnFoot() const {
        return father->getComponent<game::PlayerMove>()->enabled() ||
               father->getComponent<game::PlayerInputControllerC>()->enabled() ||
               father->getComponent<game::PlayerAnimationC>()->enabled();
    }
    Object* followed() const { return gm->Map->getComponent<Minimap>()->followed(); }
    bool successStarted() const { return gm->SuccessCam->activeInHierarchy(); }
};

}  // namespace fd::test
