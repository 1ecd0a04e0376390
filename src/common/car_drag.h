#pragma once
// The car is held and let go through its rigid body's drag: the steps that stop it (a task in
// the car, a school-run stop, a finish) and the game manager handing it back all go through here.
namespace fd {
class Component;
class Object;
}  // namespace fd

namespace fd::game {

// The drag the car rolls with whenever nothing holds it.
inline constexpr float kRollingDrag = 0.05f;

// Sets the drag of `car`'s rigid body; a car without one is a configuration error of `owner`.
void setCarDrag(Object& car, float drag, const Component& owner);

}  // namespace fd::game
