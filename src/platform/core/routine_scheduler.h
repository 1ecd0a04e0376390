#pragma once
// Keeps every running timed sequence and scheduled call. Waiting sequences sit in a heap
// ordered by wake time, so they cost nothing per frame until they are due.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace fd {

class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();

    // Takes the routine, runs it up to its first wait and returns its id.
    RoutineId start(Routine routine, Component* owner);
    // Destroys the routine's frame (at its next suspension if it is running right now).
    void cancel(RoutineId id);
    bool running(RoutineId id) const;
    size_t count() const { return live_; }

    void schedule(std::function<void()> call, double at, std::shared_ptr<Lifeline> owner);

    // Frame phases, called by the world.
    void beginFrame();        // waits registered last frame become eligible
    void runDue(double now);  // time waits that are over, next-frame waits, scheduled calls
    void runEndOfFrame();

    // Used by the awaiters.
    void waitUntil(RoutineId id, double wakeTime);
    void waitNextFrame(RoutineId id);
    void waitEndOfFrame(RoutineId id);
    double now() const { return now_; }
    void setNow(double now) { now_ = now; }
    Component* owner(RoutineId id) const;

  private:
    struct Slot;
    struct Timed {
        double wake;
        uint64_t sequence;
        RoutineId id;
    };
    struct Call {
        double at;
        uint64_t sequence;
        std::function<void()> call;
        std::shared_ptr<Lifeline> owner;
    };
    void resume(RoutineId id);
    void finish(RoutineId id);
    bool valid(RoutineId id) const;

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<Timed> heap_;
    std::vector<Timed> incoming_;
    std::vector<RoutineId> nextFrame_;
    std::vector<RoutineId> nextFrameIncoming_;
    std::vector<RoutineId> endOfFrame_;
    std::vector<Call> calls_;  // heap by time
    std::vector<Call> callsIncoming_;
    uint64_t sequence_ = 0;
    size_t live_ = 0;
    double now_ = 0.0;
};

}  // namespace fd
