#pragma once
// A world with a physics service, stepped one physics step per frame, and helpers that build
// the small scenes the physics tests need.
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/fixture.h"

namespace fd::test {

// Writes every trigger reaction its object receives as "enter Other".
class TriggerLog : public Component {
  public:
    std::vector<std::string>* lines = nullptr;
    void onTriggerEnter(Collider& c) override { add("enter", c); }
    void onTriggerStay(Collider& c) override { add("stay", c); }
    void onTriggerExit(Collider& c) override { add("exit", c); }

  private:
    void add(const char* what, Collider& c) {
        lines->push_back(object().name() + ": " + what + " " + c.object().name());
    }
};

class PhysicsFixture : public WorldFixture {
  protected:
    Physics physics{world};

    // One frame holding exactly one physics step.
    void physicsSteps(int steps = 1) { step(steps, Time::kFixedStep); }

    Object& box(const std::string& name, vec3 position, vec3 size, bool trigger = false) {
        Object& o = world.createObject(name);
        o.setPosition(position);
        auto& c = o.addComponent<BoxCollider>();
        c.setSize(size);
        c.setTrigger(trigger);
        return o;
    }
    Rigidbody& ball(const std::string& name, vec3 position, float radius = 0.5f) {
        Object& o = world.createObject(name);
        o.setPosition(position);
        o.addComponent<SphereCollider>().setRadius(radius);
        return o.addComponent<Rigidbody>();
    }
    TriggerLog& logOn(Object& o, std::vector<std::string>& lines) {
        auto& log = o.addComponent<TriggerLog>();
        log.lines = &lines;
        return log;
    }
};

}  // namespace fd::test
