/*
 * Carries a component's switch between enabled and disabled to the world, and ties its routines
 * and delayed calls to its lifetime. Delayed calls hold a shared Lifeline that points back here;
 * clearing that pointer is how both cancelInvokes and the destructor cut them off.
 */
#include "platform/core/component.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/type_names.h"
#include "platform/core/world.h"

namespace fd {

Component::~Component() {
    if (lifeline_) lifeline_->component = nullptr;
    if (invokeLine_) invokeLine_->component = nullptr;
}

World& Component::world() const {
    return object_->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // With no object, an inactive one, or destruction under way, just the flag changes and the
    // world is not told.
    if (!object_ || !object_->activeInHierarchy() || destroying_) return;
    if (enabled)
        world().componentBecameLive(*this);
    else if (live_)
        world().componentLeftLive(*this);
}

RoutineId Component::startRoutine(Routine routine) {
    if (!object_->activeInHierarchy()) {
        log::error("{} cannot start a timed sequence while its object is inactive", label());
        return {};
    }
    RoutineId id = world().routines().start(std::move(routine), this);
    return id;
}

void Component::stopRoutine(RoutineId id) {
    // An id owned by another component is ignored.
    if (world().routines().owner(id) == this) world().routines().cancel(id);
}

void Component::stopAllRoutines() {
    // Cancelling may finish routines that remove themselves from the list: work on a copy.
    std::vector<RoutineId> ids;
    ids.swap(routines_);
    for (RoutineId id : ids)
        world().routines().cancel(id);
}

void Component::scheduleInvoke(std::function<void()> call, float seconds) {
    if (!invokeLine_) {
        invokeLine_ = std::make_shared<Lifeline>();
        invokeLine_->component = this;
    }
    RoutineScheduler& r = world().routines();
    // The due time is absolute: 1.5 seconds asked for at 12 falls due at 13.5.
    r.schedule(std::move(call), r.now() + seconds, invokeLine_);
}

void Component::cancelInvokes() {
    // Pending calls share this one line, so clearing it reaches them all; the reset makes the next
    // scheduleInvoke create a fresh one.
    if (invokeLine_) invokeLine_->component = nullptr;
    invokeLine_.reset();
}

std::string Component::typeName() const {
    if (const std::string* name = registeredTypeName(std::type_index(typeid(*this)))) return *name;
    return typeid(*this).name();
}

std::string Component::label() const {
    return typeName() + " on '" + (object_ ? object_->path() : std::string("?")) + "'";
}

}  // namespace fd
