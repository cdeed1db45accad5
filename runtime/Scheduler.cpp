/*
 * Steps coroutine routines along with the frame clock. start() runs a routine until it first
 * suspends, await_suspend() leaves its deadline in the routine's promise, and tick() resumes those
 * whose deadline has passed. A routine may start or stop others while it runs, so entries are
 * first marked dead, and compact() erases them once no resume() is on the stack.
 */
#include "runtime/Scheduler.h"

#include <algorithm>
#include <utility>

namespace rt {

void WaitAwaiter::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    const Clock& c = p.scheduler->clock();
    p.wait.kind = kind;
    p.wait.startFrame = c.frame;
    switch (kind) {
        case Wait::Frames:
            // A wait of 0 frames begun on frame 10 has untilFrame 10, but tick() skips routines
            // whose startFrame is the current frame, so it ends on frame 11, as a wait of 1 does.
            p.wait.untilFrame = c.frame + static_cast<int64_t>(amount);
            break;
        case Wait::Seconds:
            p.wait.untilTime = c.time + amount;
            break;
        case Wait::RealSeconds:
            p.wait.untilTime = c.realTime + amount;
            break;
    }
}

Scheduler::~Scheduler() {
    for (auto& e : entries_) {
        if (e->handle) e->handle.destroy();
    }
}

RoutineId Scheduler::start(Behaviour* owner, Routine routine, bool isDelayedCall) {
    auto h = routine.release();
    if (!h) return 0;
    // await_suspend() reads the scheduler from the promise, so it has to be set before the first
    // resume.
    h.promise().scheduler = this;
    auto entry = std::make_unique<Entry>(Entry{nextId_++, owner, h, isDelayedCall});
    // The entry is on the heap, so `e` stays good even if the routine starts others and `entries_`
    // reallocates.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    resume(e);
    return e.id;
}

void Scheduler::resume(Entry& e) {
    e.running = true;
    ++depth_;
    e.handle.resume();
    --depth_;
    e.running = false;
    if (e.handle.done() || e.dead) {
        // Mark dead and empty the handle before the destroy, since destructors of the frame's
        // locals may call stop() on this id.
        e.dead = true;
        std::exchange(e.handle, {}).destroy();
    }
}

// Destroying a routine's frame runs the destructors of its locals, which may start or stop
// routines; so the entry is settled first and no walk over `entries_` goes on afterwards.
void Scheduler::stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e->id != id) continue;
        if (e->dead) return;
        e->dead = true;
        // A routine that is running (it stopped itself, or a routine it started did) is
        // destroyed once it has suspended.
        if (!e->running) std::exchange(e->handle, {}).destroy();
        return;
    }
}

void Scheduler::stopAll(const Behaviour* owner) {
    std::vector<RoutineId> ids;
    for (auto& e : entries_) {
        if (e->owner == owner && !e->dead) ids.push_back(e->id);
    }
    // Works from a copy of the ids because a stop() may run destructors that add to `entries_`.
    for (RoutineId id : ids) stop(id);
}

bool Scheduler::isRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == id && !e->dead; });
}

void Scheduler::tick() {
    // Routines started during this pass wait at least until the next frame.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead || e.running) continue;
        const Wait& w = e.handle.promise().wait;
        if (w.startFrame >= clock_.frame) continue;
        bool due = false;
        switch (w.kind) {
            case Wait::Frames:
                due = clock_.frame >= w.untilFrame;
                break;
            case Wait::Seconds:
                due = clock_.time + 1e-9 >= w.untilTime;
                break;
            case Wait::RealSeconds:
                due = clock_.realTime + 1e-9 >= w.untilTime;
                break;
        }
        if (due) resume(e);
    }
    compact();
}

void Scheduler::compact() {
    // An outer resume() still holds a reference to its entry.
    if (depth_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& e) { return e->dead && !e->running; }),
                   entries_.end());
}

bool Scheduler::anyDelayedCall() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const auto& e) { return e->delayedCall && !e->dead; });
}

size_t Scheduler::count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

}  // namespace rt
