#pragma once
// Timed routines as C++20 coroutines.
//
//   engine::Routine Blink(Lamp& lamp) {
//       for (;;) { lamp.Toggle(); co_await engine::Wait(0.5); }
//   }
//   component.StartRoutine(Blink(lamp));
//
// A routine starts running at once, up to its first co_await. `Wait(s)` resumes it in the first
// frame whose game time is at least s later (never in the same frame, so Wait(0) means "next
// frame"); `NextFrame()` resumes it next frame; `WaitUntil(pred)` checks pred once a frame.
// Awaiting another Routine runs it as a sub-routine and resumes when it finishes.
// A routine belongs to its owner (a component or an object): it is dropped, never resumed again,
// once the owner is destroyed or its object deactivated. Routines run in the "routines and
// timers" stage of the frame (see world.h).
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/coroutine.h"

namespace engine {

namespace detail {
struct RoutineEntry;
}

class Routine {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Handle parent;
        detail::RoutineEntry* entry = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }

    // Awaiting a routine from another routine runs it as a sub-routine.
    bool await_ready() const noexcept { return done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    friend class Scheduler;
    explicit Routine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

/// Resumes the routine once `seconds` of game time have passed, and never in the same frame.
struct Wait {
    explicit Wait(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes the routine in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes the routine in the first later frame in which `pred` returns true.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Identifies a started routine so that it can be stopped.
using RoutineId = std::uint64_t;

}  // namespace engine
