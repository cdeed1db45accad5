/*
 * Ties timed routines to the component that started them: the scheduler records this behaviour as
 * their owner, and leaving or destruction stops them all. Without a current engine, starting
 * returns 0 and stopping does nothing.
 */
#include "runtime/Behaviour.h"

#include "runtime/Engine.h"
#include "runtime/Object.h"
#include "runtime/Scheduler.h"

namespace rt {

namespace {
// Both parameters are taken by value, because the coroutine keeps them while it waits, long after
// invoke has returned.
Routine delayed(std::function<void()> fn, double t) {
    co_await seconds(t);
    fn();
}
}  // namespace

Behaviour::~Behaviour() {
    // A routine left running would resume with a pointer to a destroyed component.
    if (auto* s = scheduler()) s->stopAll(this);
}

Scheduler* Behaviour::scheduler() const {
    Engine* e = Engine::current();
    return e ? &e->scheduler() : nullptr;
}

RoutineId Behaviour::startRoutine(Routine routine) {
    Scheduler* s = scheduler();
    if (!s || !object().activeInHierarchy()) return 0;
    return s->start(this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineId id) {
    if (id == 0) return;
    if (auto* s = scheduler()) s->stop(id);
}

void Behaviour::stopAllRoutines() {
    if (auto* s = scheduler()) s->stopAll(this);
}

bool Behaviour::isRoutineRunning(RoutineId id) const {
    auto* s = scheduler();
    return id != 0 && s && s->isRunning(id);
}

RoutineId Behaviour::invoke(std::function<void()> fn, double seconds) {
    Scheduler* s = scheduler();
    if (!s || !object().activeInHierarchy()) return 0;
    return s->start(this, delayed(std::move(fn), seconds), true);
}

void Behaviour::onLeave() {
    stopAllRoutines();
}

}  // namespace rt
