#include "cutscenes/CutScene1.h"

#include "common/config.h"
#include "common/lists.h"
#include "platform/core/world.h"

namespace fd::game {

namespace {
constexpr float kSlide = 2.0f;        // units per second along its own right axis
constexpr float kRiseSlowing = 0.5f;  // units per second, every second
}  // namespace

void CutScene1::describe(Describe<CutScene1>& d) {
    d.field("Target", &CutScene1::Target).field("val", &CutScene1::val);
}

void CutScene1::start() {
    required(Target, "Target", *this);
}

void CutScene1::update() {
    Object& crane = object();
    float dt = world().time().delta();
    if (Object* target = Target.get()) crane.lookAt(target->position());
    crane.translate(crane.right() * kSlide * dt);
    crane.translate(crane.up() * val * dt);
    val -= kRiseSlowing * dt;
}

}  // namespace fd::game
