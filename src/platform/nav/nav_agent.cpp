/*
 * Stores an agent's settings and destination and tells Navigation when they change.
 * Navigation::add sets navigation_ and remove clears it. While it is null, setters only store
 * their values, which join reads later, and the queries answer zero or false.
 */
#include "platform/nav/nav_agent.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/nav/navigation.h"

namespace fd {

void NavAgent::describe(Describe<NavAgent>& d) {
    d.field("speed", &NavAgent::speed_);
    d.field("acceleration", &NavAgent::acceleration_);
    d.field("angularSpeed", &NavAgent::angularSpeed_);
    d.field("radius", &NavAgent::radius_);
    d.field("height", &NavAgent::height_);
    d.field("stoppingDistance", &NavAgent::stoppingDistance_);
}

// Navigation's entry points back at this agent, so it must go first; after onDisable navigation_
// is already null.
NavAgent::~NavAgent() {
    if (navigation_) navigation_->remove(*this);
}

void NavAgent::onEnable() {
    if (auto* navigation = world().findService<Navigation>()) navigation->add(*this);
}

void NavAgent::onDisable() {
    if (navigation_) navigation_->remove(*this);
}

// Clamped, so -2 is stored as 0, and stored before the call because paramsOf reads it back.
void NavAgent::setSpeed(float speed) {
    speed_ = std::max(0.0f, speed);
    if (navigation_) navigation_->paramsChanged(*this);
}

void NavAgent::setAcceleration(float acceleration) {
    acceleration_ = std::max(0.0f, acceleration);
    if (navigation_) navigation_->paramsChanged(*this);
}

void NavAgent::setDestination(vec3 destination) {
    destination_ = destination;
    if (navigation_) navigation_->destinationChanged(*this);
}

// With the destination empty, sendTarget drops the crowd's move target.
void NavAgent::resetPath() {
    destination_.reset();
    if (navigation_) navigation_->destinationChanged(*this);
}

float NavAgent::remainingDistance() const {
    return navigation_ ? navigation_->remainingDistance(*this) : 0.0f;
}

vec3 NavAgent::velocity() const {
    return navigation_ ? navigation_->velocity(*this) : vec3(0.0f);
}

bool NavAgent::isOnNavMesh() const {
    return navigation_ && navigation_->inCrowd(*this);
}

}  // namespace fd
