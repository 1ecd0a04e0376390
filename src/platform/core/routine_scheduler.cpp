/*
 * Runs coroutines and delayed calls in step with the frame. Each routine lives in a reusable slot
 * and is named by slot and generation, while the wait queues hold only such ids. New timed and
 * next-frame waits collect in incoming lists; beginFrame makes them eligible, runDue resumes them,
 * and runEndOfFrame serves its own list. Cancelling leaves queue entries behind, and resume drops
 * them because their id no longer matches.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace fd {

struct RoutineScheduler::Slot {
    Routine::Handle handle;
    Component* owner = nullptr;
    uint32_t generation = 0;
    bool inUse = false;
    bool running = false;
    bool cancelled = false;
};

namespace {
// Min-heaps by time, ties in the order of scheduling.
template <class E>
bool later(const E& a, const E& b) {
    // The std heap functions keep the greatest element in front, so comparing by "later" puts the
    // earliest wake there.
    return a.wake != b.wake ? a.wake > b.wake : a.sequence > b.sequence;
}
struct CallLater {
    template <class C>
    bool operator()(const C& a, const C& b) const {
        return a.at != b.at ? a.at > b.at : a.sequence > b.sequence;
    }
};
struct TimedLater {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return later(a, b);
    }
};
// Waits end when their time has come, allowing for rounding in the summed frame times.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    for (Slot& s : slots_)
        if (s.inUse && s.handle) s.handle.destroy();
}

bool RoutineScheduler::valid(RoutineId id) const {
    // Once slot 3 is finished its generation goes from 0 to 1, so an old id {3, 0} fails even
    // after the slot is reused. A default id fails the bounds test.
    return id.slot < slots_.size() && slots_[id.slot].inUse &&
           slots_[id.slot].generation == id.generation;
}

bool RoutineScheduler::running(RoutineId id) const {
    return valid(id);
}

Component* RoutineScheduler::owner(RoutineId id) const {
    return valid(id) ? slots_[id.slot].owner : nullptr;
}

RoutineId RoutineScheduler::start(Routine routine, Component* owner) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.handle = h;
    s.owner = owner;
    s.inUse = true;
    s.cancelled = false;
    RoutineId id{index, s.generation};
    // The routine is created suspended, so its promise gets the scheduler and id before the body
    // reaches a co_await that uses them.
    h.promise().scheduler = this;
    h.promise().id = id;
    ++live_;
    // Must precede resume: a routine that ends without waiting is finished there, and finish
    // removes the id from this list. The returned id may therefore already be invalid.
    if (owner) owner->routines_.push_back(id);
    resume(id);
    return id;
}

void RoutineScheduler::resume(RoutineId id) {
    if (!valid(id)) return;
    Routine::Handle h = slots_[id.slot].handle;
    slots_[id.slot].running = true;
    h.resume();
    // The slot vector may have grown while the routine ran.
    Slot& s = slots_[id.slot];
    s.running = false;
    // A routine cancelled during its own run may just have queued a wait; that entry goes stale
    // when the generation changes.
    if (s.cancelled || h.done()) finish(id);
}

void RoutineScheduler::finish(RoutineId id) {
    Slot& s = slots_[id.slot];
    Routine::Handle h = s.handle;
    Component* owner = s.owner;
    s.handle = {};
    s.owner = nullptr;
    s.inUse = false;
    s.cancelled = false;
    ++s.generation;
    free_.push_back(id.slot);
    --live_;
    if (owner) std::erase(owner->routines_, id);
    // Destroying the frame runs the destructors of its locals, which may call back into the
    // scheduler, so the slot is already released and s is not used afterwards.
    h.destroy();
}

void RoutineScheduler::cancel(RoutineId id) {
    if (!valid(id)) return;
    Slot& s = slots_[id.slot];
    // Destroying a coroutine that is not suspended is undefined behaviour, so only a mark is left
    // for resume.
    if (s.running) {
        s.cancelled = true;  // destroyed when it next suspends
        return;
    }
    finish(id);
}

void RoutineScheduler::schedule(std::function<void()> call, double at,
                                std::shared_ptr<Lifeline> owner) {
    callsIncoming_.push_back({at, ++sequence_, std::move(call), std::move(owner)});
}

void RoutineScheduler::waitUntil(RoutineId id, double wakeTime) {
    incoming_.push_back({wakeTime, ++sequence_, id});
}

void RoutineScheduler::waitNextFrame(RoutineId id) {
    nextFrameIncoming_.push_back(id);
}

void RoutineScheduler::waitEndOfFrame(RoutineId id) {
    endOfFrame_.push_back(id);
}

// Moving waits over only here means a routine looping on wait(0) resumes once per frame instead of
// keeping runDue busy forever.
void RoutineScheduler::beginFrame() {
    for (Timed& t : incoming_) {
        heap_.push_back(t);
        std::push_heap(heap_.begin(), heap_.end(), TimedLater{});
    }
    incoming_.clear();
    for (Call& c : callsIncoming_) {
        calls_.push_back(std::move(c));
        std::push_heap(calls_.begin(), calls_.end(), CallLater{});
    }
    callsIncoming_.clear();
    // runDue must have emptied nextFrame_ since the last call, because whatever is left there is
    // swapped out and cleared.
    nextFrame_.swap(nextFrameIncoming_);
    nextFrameIncoming_.clear();
}

void RoutineScheduler::runDue(double now) {
    // Set first, so that waits started by the routines resumed below count from this frame's time.
    now_ = now;
    std::vector<RoutineId> frameWaiters;
    frameWaiters.swap(nextFrame_);
    for (RoutineId id : frameWaiters)
        resume(id);
    while (!heap_.empty() && heap_.front().wake <= now + kTimeSlack) {
        std::pop_heap(heap_.begin(), heap_.end(), TimedLater{});
        RoutineId id = heap_.back().id;
        heap_.pop_back();
        resume(id);
    }
    // A call scheduled from inside one of these goes to callsIncoming_ and waits for the next
    // beginFrame, even if its time has passed.
    while (!calls_.empty() && calls_.front().at <= now + kTimeSlack) {
        std::pop_heap(calls_.begin(), calls_.end(), CallLater{});
        Call c = std::move(calls_.back());
        calls_.pop_back();
        Component* owner = c.owner ? c.owner->component : nullptr;
        if (!owner) continue;  // cancelled or destroyed
        try {
            c.call();
        } catch (const std::exception& e) {
            log::error("scheduled call in {}: {}", owner->label(), e.what());
        }
    }
}

void RoutineScheduler::runEndOfFrame() {
    std::vector<RoutineId> waiters;
    // A routine that awaits the end of frame again joins the emptied list and resumes at the next
    // call, not in this loop.
    waiters.swap(endOfFrame_);
    for (RoutineId id : waiters)
        resume(id);
}

void Routine::promise_type::unhandled_exception() {
    Component* owner = scheduler ? scheduler->owner(id) : nullptr;
    try {
        // Rethrown to reach the message. After this handler returns, the coroutine stops at its
        // final suspend point, so resume sees it as done and frees it.
        throw;
    } catch (const std::exception& e) {
        log::error("timed sequence in {}: {}", owner ? owner->label() : "?", e.what());
    } catch (...) {
        log::error("timed sequence in {}: unknown failure", owner ? owner->label() : "?");
    }
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineScheduler& s = *h.promise().scheduler;
    // At clock 2.0, a wait of 0.5 wakes at 2.5.
    s.waitUntil(h.promise().id, s.now() + seconds);
}

void WaitNextFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->waitNextFrame(h.promise().id);
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->waitEndOfFrame(h.promise().id);
}

}  // namespace fd
