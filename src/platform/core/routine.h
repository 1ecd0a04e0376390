#pragma once
// Timed sequences as C++20 coroutines. A component member function returning Routine may
// co_await wait(seconds) (scaled time), nextFrame() or endOfFrame(). Start it with
// Component::startRoutine. Parameters are copied into the coroutine frame, so take them by
// value: references and lambda captures dangle after the first wait.
#include <coroutine>
#include <cstdint>
#include <utility>

namespace fd {

class Component;
class RoutineScheduler;

struct RoutineId {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    bool operator==(const RoutineId&) const = default;
};

class Routine {
  public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineId id;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of scaled time; a wait shorter than the frame time ends at the next frame.
inline WaitSeconds wait(double seconds) {
    return {seconds};
}
inline WaitNextFrame nextFrame() {
    return {};
}
// Resumes after this frame's rendering, before pending destroys.
inline WaitEndOfFrame endOfFrame() {
    return {};
}

}  // namespace fd
