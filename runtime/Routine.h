// Timed routines: C++20 coroutines run by the engine, one step per frame at most.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace rt {

class Scheduler;

/// What a suspended routine waits for.
struct Wait {
    enum Kind { Frames, Seconds, RealSeconds } kind = Frames;
    int64_t untilFrame = 0;  ///< Frames: resume in the frame with this number
    double untilTime = 0;    ///< Seconds / RealSeconds: resume once the clock reaches it
    int64_t startFrame = 0;  ///< never resumed in the frame in which it started waiting
};

/// The coroutine type of a timed routine. Start it with `Behaviour::startRoutine`.
class Routine {
  public:
    struct promise_type {
        Wait wait;
        Scheduler* scheduler = nullptr;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    Handle release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

/// Awaitable for the waits of a routine; made by the functions below.
struct WaitAwaiter {
    Wait::Kind kind;
    double amount;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resume in the next frame.
inline WaitAwaiter nextFrame() {
    return {Wait::Frames, 1};
}
/// Resume `n` frames later (n >= 1; 0 is treated as 1).
inline WaitAwaiter frames(int n) {
    return {Wait::Frames, static_cast<double>(n < 1 ? 1 : n)};
}
/// Resume in the first later frame at which `t` seconds of game (scaled) time have passed.
inline WaitAwaiter seconds(double t) {
    return {Wait::Seconds, t};
}
/// The same in real (unscaled) time.
inline WaitAwaiter realSeconds(double t) {
    return {Wait::RealSeconds, t};
}

/// Identifies a started routine, to stop it. 0 is "no routine".
using RoutineId = uint64_t;

}  // namespace rt
