#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/Clock.h"
#include "runtime/Routine.h"

namespace rt {

class Behaviour;

/// Runs timed routines once per frame, in the order they were started.
class Scheduler {
  public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();

    /// Runs the routine's first step at once, then keeps it until it ends or is stopped.
    RoutineId start(Behaviour* owner, Routine routine, bool isDelayedCall = false);
    void stop(RoutineId id);
    void stopAll(const Behaviour* owner);
    bool isRunning(RoutineId id) const;
    /// Resumes every routine whose wait is over.
    void tick();
    /// Delayed calls still waiting (for the driver's `settle`).
    bool anyDelayedCall() const;
    size_t count() const;
    const Clock& clock() const { return clock_; }

  private:
    struct Entry {
        RoutineId id;
        Behaviour* owner;
        Routine::Handle handle;
        bool delayedCall;
        bool dead = false;
        bool running = false;
    };
    void resume(Entry& e);
    void compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace rt
