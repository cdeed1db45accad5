// Timed routines and delayed calls of behaviours, run by the scheduler once per frame.
#include "runtime/Scheduler.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds one active object with a Recorder to the engine fixture. Tests start routines through the
// Recorder, move time on with engine.step() or runFrames(), and compare what the routines wrote.
class Scheduler : public EngineTest {
  protected:
    Scheduler() {
        obj = root("Owner");
        owner = obj->addComponent<Recorder>(hooks, "owner");
    }
    // The clock reads 0 until the first step, and the first step is frame 1.
    int64_t frame() { return engine.clock().frame; }

    // Neither pointer owns anything: once a test has destroyed `obj`, it should ask
    // engine.scheduler() rather than `owner`.
    Object* obj;
    Recorder* owner;
};

// Coroutines take their state by pointer: a lambda's captures would die before the routine.
Routine waitThen(WaitAwaiter wait, const rt::Clock* clock, std::vector<int64_t>* steps) {
    // The first entry is the frame of the start and the second the frame of the resumption. Their
    // difference is the length of the wait, and a size of 1 means that it still waits.
    steps->push_back(clock->frame);
    co_await wait;
    steps->push_back(clock->frame);
}

// The first tag is written inside startRoutine(), which is why tests often clear `out` after
// starting. The tag is taken by value and so lives in the routine; the list behind `out` must
// outlast it.
Routine tagEveryFrame(std::string tag, std::vector<std::string>* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        out->push_back(tag);
        co_await nextFrame();
    }
}

TEST_F(Scheduler, TheFirstStepRunsSynchronouslyAtStart) {
    std::vector<int64_t> steps;
    // Moves the clock off 0, so that the recorded frame 1 is clearly the current frame.
    engine.step();
    const RoutineId id = owner->startRoutine(waitThen(nextFrame(), &engine.clock(), &steps));
    // 0 is what startRoutine() returns when it starts nothing.
    EXPECT_NE(id, 0u);
    EXPECT_THAT(steps, ElementsAre(1));
    EXPECT_TRUE(owner->isRoutineRunning(id));
}

// The name becomes the last part of the test's name, so it may hold letters and digits but no
// spaces.
struct FrameWaitCase {
    const char* name;
    WaitAwaiter wait;
    int64_t framesLater;
};
// GoogleTest finds this by its argument type and prints the name in failures instead of the raw
// bytes of the struct.
void PrintTo(const FrameWaitCase& k, std::ostream* os) {
    *os << k.name;
}

class SchedulerFrameWait : public Scheduler, public ::testing::WithParamInterface<FrameWaitCase> {};

TEST_P(SchedulerFrameWait, FramesWaitResumesExactlyNFramesLater) {
    const FrameWaitCase& k = GetParam();
    std::vector<int64_t> steps;
    engine.runFrames(3);
    // Starts the routine from inside update(), so the wait is measured from the middle of a
    // running frame. After three frames the hook first acts in frame 4, and the test on the frame
    // number keeps it from starting a second routine.
    owner->onUpdateDo = [&] {
        if (frame() == 4) owner->startRoutine(waitThen(k.wait, &engine.clock(), &steps));
    };
    // The bound of 20 frames ends the test if the wait never does; the longest case, seven frames,
    // resumes in frame 11.
    for (int i = 0; i < 20 && steps.size() < 2; ++i) engine.step();
    // Fatal, because both entries are read next.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], 4);
    EXPECT_EQ(steps[1] - steps[0], k.framesLater);
}

// Zero waits still take one frame: a routine that awaits one inside a loop cannot hold up the
// frame it runs in.
INSTANTIATE_TEST_SUITE_P(Waits, SchedulerFrameWait,
                         ::testing::Values(FrameWaitCase{"NextFrame", nextFrame(), 1},
                                           FrameWaitCase{"Frames1", frames(1), 1},
                                           FrameWaitCase{"Frames2", frames(2), 2},
                                           FrameWaitCase{"Frames7", frames(7), 7},
                                           FrameWaitCase{"FramesZeroIsOne", frames(0), 1},
                                           FrameWaitCase{"SecondsZeroIsNextFrame", seconds(0), 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TimeWaitCase {
    const char* name;
    WaitAwaiter wait;
    float timeScale;
    int64_t framesLater;
};
void PrintTo(const TimeWaitCase& k, std::ostream* os) {
    *os << k.name;
}

class SchedulerTimeWait : public Scheduler, public ::testing::WithParamInterface<TimeWaitCase> {};

// On the fixed 1/60 s step a wait of t seconds resumes in the first frame at which t seconds
// have passed; game time runs at the time scale, real time does not.
TEST_P(SchedulerTimeWait, SecondsWaitCountsFramesOnTheFixedStep) {
    const TimeWaitCase& k = GetParam();
    std::vector<int64_t> steps;
    // Set before the frames run, so the start and the whole wait see the same scale.
    engine.clock().timeScale = k.timeScale;
    engine.runFrames(5);
    // Started between two steps, with the clock at frame 5: a wait of 18 frames resumes in frame
    // 23.
    owner->startRoutine(waitThen(k.wait, &engine.clock(), &steps));
    // 400 frames leave ample room for the longest case, 120 frames.
    for (int i = 0; i < 400 && steps.size() < 2; ++i) engine.step();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1] - steps[0], k.framesLater);
}

// Frames are seconds x 60 / scale in game time: 0.3 s takes 18 frames, or 36 at half speed, where
// a frame adds only 1/120 s. Real waits leave the scale out, so one second is 60 frames even at
// scale 0.
INSTANTIATE_TEST_SUITE_P(
    Waits, SchedulerTimeWait,
    ::testing::Values(TimeWaitCase{"PointThreeSeconds", seconds(0.3), 1, 18},
                      TimeWaitCase{"OneSecond", seconds(1.0), 1, 60},
                      TimeWaitCase{"OneFrameOfTime", seconds(1.0 / 60), 1, 1},
                      TimeWaitCase{"PointThreeSecondsAtHalfSpeed", seconds(0.3), 0.5f, 36},
                      TimeWaitCase{"OneSecondAtHalfSpeed", seconds(1.0), 0.5f, 120},
                      TimeWaitCase{"OneSecondAtDoubleSpeed", seconds(1.0), 2, 30},
                      TimeWaitCase{"RealPointThreeSeconds", realSeconds(0.3), 1, 18},
                      TimeWaitCase{"RealSecondsIgnoreHalfSpeed", realSeconds(0.3), 0.5f, 18},
                      TimeWaitCase{"RealSecondsIgnoreAStoppedClock", realSeconds(1.0), 0, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scheduler, SecondsWaitNeverEndsWhileGameTimeStands) {
    std::vector<int64_t> steps;
    engine.clock().timeScale = 0;
    owner->startRoutine(waitThen(seconds(0.1), &engine.clock(), &steps));
    // 120 frames are two seconds of real time, twenty times the wait.
    engine.runFrames(120);
    EXPECT_EQ(steps.size(), 1u);
    engine.clock().timeScale = 1;
    // Six frames are exactly the 0.1 s asked for: the frames at scale 0 counted nothing towards
    // it.
    engine.runFrames(6);
    EXPECT_EQ(steps.size(), 2u);
}

// The starts alternate between two objects, so the expected order holds across the scheduler and
// is not grouped by owner.
TEST_F(Scheduler, RoutinesResumeInTheOrderTheyWereStarted) {
    std::vector<std::string> out;
    Recorder* other = root("Other")->addComponent<Recorder>(hooks, "other");
    other->startRoutine(tagEveryFrame("1", &out, 3));
    owner->startRoutine(tagEveryFrame("2", &out, 3));
    other->startRoutine(tagEveryFrame("3", &out, 3));
    // Drops the three tags written during the starts, leaving the two resumptions of each routine.
    out.clear();
    engine.step();
    engine.step();
    EXPECT_THAT(out, ElementsAre("1", "2", "3", "1", "2", "3"));
}

Routine startsAnother(Behaviour* on, std::vector<std::string>* out, const rt::Clock* clock) {
    // Waits first, so that the start below happens while the scheduler is resuming routines and
    // not in the test's own call.
    co_await nextFrame();
    out->push_back("outer@" + std::to_string(clock->frame));
    // The tag is built once, at the start, so the inner routine's second entry also reads
    // "inner@1" although it is written in frame 2.
    on->startRoutine(tagEveryFrame("inner@" + std::to_string(clock->frame), out, 2));
    out->push_back("outer-after@" + std::to_string(clock->frame));
}

TEST_F(Scheduler, ARoutineStartedDuringAnotherOnesResumptionWaitsUntilTheNextFrame) {
    std::vector<std::string> out;
    owner->startRoutine(startsAnother(owner, &out, &engine.clock()));
    engine.step();
    // The inner routine's first step runs inside the outer one, its second not before frame 2.
    EXPECT_THAT(out, ElementsAre("outer@1", "inner@1", "outer-after@1"));
    engine.step();
    EXPECT_THAT(out, ElementsAre("outer@1", "inner@1", "outer-after@1", "inner@1"));
}

Routine zeroWaitStarter(Behaviour* on, std::vector<int64_t>* steps, const rt::Clock* clock) {
    co_await nextFrame();
    on->startRoutine(waitThen(seconds(0), clock, steps));
}

// A wait of zero seconds is due at once, so a pass that also visited routines added during it
// would resume this one straight away and record frame 1 twice.
TEST_F(Scheduler, AZeroWaitStartedDuringTheRoutinePassIsNotResumedInTheSamePass) {
    std::vector<int64_t> steps;
    owner->startRoutine(zeroWaitStarter(owner, &steps, &engine.clock()));
    engine.step();
    EXPECT_THAT(steps, ElementsAre(1));
    engine.step();
    EXPECT_THAT(steps, ElementsAre(1, 2));
}

// Both routines belong to one behaviour, so only the id can tell them apart.
TEST_F(Scheduler, StopByIdEndsOnlyThatRoutine) {
    std::vector<std::string> out;
    const RoutineId a = owner->startRoutine(tagEveryFrame("a", &out, 10));
    const RoutineId b = owner->startRoutine(tagEveryFrame("b", &out, 10));
    engine.step();
    owner->stopRoutine(a);
    EXPECT_FALSE(owner->isRoutineRunning(a));
    EXPECT_TRUE(owner->isRoutineRunning(b));
    out.clear();
    engine.runFrames(2);
    EXPECT_THAT(out, ElementsAre("b", "b"));
    owner->stopRoutine(0);  // "no routine" is harmless
    owner->stopRoutine(a);  // and so is stopping twice
}

TEST_F(Scheduler, AFinishedRoutineIsNoLongerRunning) {
    std::vector<int64_t> steps;
    const RoutineId id = owner->startRoutine(waitThen(frames(2), &engine.clock(), &steps));
    // Taken while the routine waits, so its end must lower the count by exactly one, whatever else
    // is in the table.
    const size_t before = engine.scheduler().count();
    engine.runFrames(2);
    EXPECT_FALSE(owner->isRoutineRunning(id));
    EXPECT_EQ(engine.scheduler().count(), before - 1);
}

// `act` gets the parent, the object that holds the behaviour, and the behaviour. `stops` says
// whether both the routine and the delayed call should end.
struct StopCase {
    const char* name;
    std::function<void(Object& top, Object& owner, Behaviour& b)> act;
    bool stops;
};
void PrintTo(const StopCase& k, std::ostream* os) {
    *os << k.name;
}

class SchedulerStop : public Scheduler, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SchedulerStop, RoutinesStopWithTheirObjectButNotWithTheComponent) {
    const StopCase& k = GetParam();
    Object* top = root("Top");
    // The extra level lets a case act on the parent and reach the routines of an object below it.
    Object* holder = child(*top, "Holder");
    Recorder* b = holder->addComponent<Recorder>(hooks, "b");
    std::vector<std::string> out;
    const RoutineId id = b->startRoutine(tagEveryFrame("tick", &out, 100));
    // 0.05 s are three frames, so the call is still waiting when the action runs after frame 1.
    const RoutineId call = b->invoke([&] { out.push_back("call"); }, 0.05);
    engine.step();
    k.act(*top, *holder, *b);
    engine.step();
    // Drops the entries up to frame 2; the five frames that follow are 3 to 7.
    out.clear();
    engine.runFrames(5);
    // `b` itself may be gone by now; ask the scheduler.
    EXPECT_EQ(engine.scheduler().isRunning(id), !k.stops);
    if (k.stops) {
        EXPECT_THAT(out, IsEmpty());
        EXPECT_FALSE(engine.scheduler().isRunning(call));
    } else {
        // The call falls due in frame 3 and comes after that frame's tick because it was started
        // later. The other four frames have a tick each.
        EXPECT_THAT(out, ElementsAre("tick", "call", "tick", "tick", "tick", "tick"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, SchedulerStop,
    ::testing::Values(
        StopCase{"DeactivateOwnObject", [](Object&, Object& o, Behaviour&) { o.setActive(false); },
                 true},
        StopCase{"DeactivateParent", [](Object& t, Object&, Behaviour&) { t.setActive(false); },
                 true},
        StopCase{"DeactivateAndReactivate",
                 [](Object&, Object& o, Behaviour&) {
                     // Activating the object again must not bring back what its deactivation
                     // stopped.
                     o.setActive(false);
                     o.setActive(true);
                 },
                 true},
        StopCase{"DestroyOwnObject", [](Object&, Object& o, Behaviour&) { o.destroy(); }, true},
        StopCase{"DestroyParent", [](Object& t, Object&, Behaviour&) { t.destroy(); }, true},
        StopCase{"StopAll", [](Object&, Object&, Behaviour& b) { b.stopAllRoutines(); }, true},
        StopCase{"DisableComponentOnly",
                 [](Object&, Object&, Behaviour& b) { b.setEnabled(false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scheduler, NoRoutineStartsOnAnInactiveObject) {
    std::vector<int64_t> steps;
    obj->setActive(false);
    // Calling waitThen() only creates the routine; its body begins when the scheduler accepts it.
    // A refused one therefore leaves `steps` empty.
    EXPECT_EQ(owner->startRoutine(waitThen(nextFrame(), &engine.clock(), &steps)), 0u);
    EXPECT_EQ(owner->invoke([] {}, 0.1), 0u);
    EXPECT_THAT(steps, IsEmpty()) << "not even the first step";
}

// What counts is whether the object is active: the same start that is refused on an inactive
// object works for a disabled component.
TEST_F(Scheduler, ADisabledBehaviourCanStartRoutines) {
    std::vector<int64_t> steps;
    owner->setEnabled(false);
    owner->startRoutine(waitThen(nextFrame(), &engine.clock(), &steps));
    engine.step();
    EXPECT_EQ(steps.size(), 2u);
}

Routine stopsItself(Behaviour* b, RoutineId* self, std::vector<std::string>* out) {
    // The wait must come before `self` is read: the first step runs inside startRoutine(), before
    // the caller has the id to store.
    co_await nextFrame();
    out->push_back("before");
    // The routine is in the middle of a step here, so its state has to stay alive until it next
    // suspends.
    b->stopRoutine(*self);
    out->push_back("after stop");  // the step runs on to its next wait
    co_await nextFrame();
    out->push_back("never");
}

TEST_F(Scheduler, ARoutineThatStopsItselfMidStepEndsSafely) {
    std::vector<std::string> out;
    RoutineId id = 0;
    id = owner->startRoutine(stopsItself(owner, &id, &out));
    engine.runFrames(3);
    EXPECT_THAT(out, ElementsAre("before", "after stop"));
    EXPECT_FALSE(owner->isRoutineRunning(id));
}

Routine deactivatesOwnObject(Behaviour* b, std::vector<std::string>* out, bool destroyToo) {
    co_await nextFrame();
    out->push_back("step");
    // The next line reaches the object through `b` again, so destroy() must leave both in place at
    // least until then.
    if (destroyToo) b->object().destroy();
    b->object().setActive(false);
    co_await nextFrame();
    out->push_back("never");
}

TEST_F(Scheduler, ARoutineThatDeactivatesOrDestroysItsOwnObjectMidStepEndsSafely) {
    for (bool destroyToo : {false, true}) {
        SCOPED_TRACE(destroyToo ? "deactivate and destroy" : "deactivate");
        Object* o = root("Self");
        Recorder* b = o->addComponent<Recorder>(hooks, "self");
        std::vector<std::string> out;
        std::vector<std::string> more;
        b->startRoutine(deactivatesOwnObject(b, &out, destroyToo));
        // Started after the routine that deactivates the object, so its turn in the pass comes
        // later. Its single tag is the one from the start.
        b->startRoutine(tagEveryFrame("sibling", &more, 5));
        engine.runFrames(3);
        EXPECT_THAT(out, ElementsAre("step"));
        EXPECT_THAT(more, ElementsAre("sibling")) << "the object's other routines stop too";
        // Clears away the object of the first round, which was only deactivated; the second
        // round's routine has already destroyed its own.
        if (!destroyToo) o->destroy();
        engine.step();
    }
}

Routine destroysOtherOwner(Object* victim, std::vector<std::string>* out) {
    co_await nextFrame();
    victim->setActive(false);
    victim->destroy();
    out->push_back("done");
}

TEST_F(Scheduler, ARoutineThatStopsALaterRoutineOfTheSamePassIsSafe) {
    std::vector<std::string> out;
    Object* victim = root("Victim");
    Recorder* vb = victim->addComponent<Recorder>(hooks, "victim");
    // Started first, so it is resumed first: it removes the victim while the same pass has yet to
    // reach the victim's routine.
    owner->startRoutine(destroysOtherOwner(victim, &out));
    vb->startRoutine(tagEveryFrame("victim", &out, 5));
    out.clear();
    engine.runFrames(3);
    EXPECT_THAT(out, ElementsAre("done"));
}

// Runs `fn` when it goes out of scope: a routine's local that acts when the routine is dropped.
struct OnScopeExit {
    // Must be set: the destructor calls it unchecked, and an empty function would throw there.
    std::function<void()> fn;
    ~OnScopeExit() { fn(); }
};

Routine startsAnotherWhenDropped(Behaviour* other, std::vector<std::string>* out) {
    // A routine's locals are destroyed with its state, so this runs inside whatever call drops the
    // routine. The successor belongs to another behaviour, whose object stays active.
    OnScopeExit guard{[other, out] { other->startRoutine(tagEveryFrame("successor", out, 2)); }};
    // Never finishes by itself, so `guard` can act only when the routine is dropped.
    for (;;) co_await nextFrame();
}

class SchedulerDrop : public Scheduler, public ::testing::WithParamInterface<bool> {};

TEST_P(SchedulerDrop, ARoutineWhoseLocalsStartAnotherRoutineWhenDroppedIsSafe) {
    const bool byId = GetParam();
    std::vector<std::string> out;
    Recorder* other = root("Other")->addComponent<Recorder>(hooks, "other");
    // Eight routines fill the scheduler's table to its capacity: the successor makes it grow
    // while the routines are being stopped.
    const RoutineId first = owner->startRoutine(startsAnotherWhenDropped(other, &out));
    for (int i = 0; i < 7; ++i) owner->startRoutine(tagEveryFrame("filler", &out, 100));
    // Drops the seven "filler" tags written at the start.
    out.clear();
    if (byId) {
        owner->stopRoutine(first);
    } else {
        obj->setActive(false);
    }
    // The successor's first step has already run by the time the stop or the deactivation returns.
    EXPECT_THAT(out, ElementsAre("successor"));
    out.clear();
    engine.step();
    // Tags are counted without regard to their order. The successor writes its second and last
    // tag, and the seven fillers go on only if a single routine was stopped by id; deactivation
    // ends them with their object.
    EXPECT_EQ(std::count(out.begin(), out.end(), "successor"), 1);
    EXPECT_EQ(std::count(out.begin(), out.end(), "filler"), byId ? 7 : 0);
}

INSTANTIATE_TEST_SUITE_P(Stops, SchedulerDrop, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ById" : "ByDeactivation"; });

TEST_F(Scheduler, InvokeCallsAfterTheDelayInGameTime) {
    std::vector<int64_t> at;
    // Started at frame 0, so 0.5 s x 60 frames gives frame 30; running 40 frames would show a
    // second call if there were one.
    owner->invoke([&] { at.push_back(frame()); }, 0.5);
    engine.runFrames(40);
    EXPECT_THAT(at, ElementsAre(30));
}

TEST_F(Scheduler, InvokeIsDroppedWhenItsObjectIsDestroyedFirst) {
    int calls = 0;
    owner->invoke([&] { ++calls; }, 0.1);
    engine.step();
    // The call is due in frame 6 and its object goes after frame 1. The 20 frames that follow run
    // well past the due time.
    obj->destroy();
    engine.runFrames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(engine.scheduler().anyDelayedCall());
}

TEST_F(Scheduler, AnyDelayedCallIsTrueOnlyWhileADelayedCallWaits) {
    std::vector<std::string> out;
    owner->startRoutine(tagEveryFrame("plain", &out, 100));
    EXPECT_FALSE(engine.scheduler().anyDelayedCall()) << "plain routines do not count";
    const RoutineId id = owner->invoke([] {}, 0.1);
    EXPECT_TRUE(engine.scheduler().anyDelayedCall());
    // Six frames are 0.1 s: the call has run and no longer counts, while the plain routine is
    // still going.
    engine.runFrames(6);
    EXPECT_FALSE(engine.scheduler().anyDelayedCall());
    owner->invoke([] {}, 0.1);
    EXPECT_TRUE(engine.scheduler().anyDelayedCall());
    // Delayed calls are stopped along with the routines, so a second call that has not yet run is
    // dropped here.
    owner->stopAllRoutines();
    EXPECT_FALSE(engine.scheduler().anyDelayedCall());
    EXPECT_FALSE(owner->isRoutineRunning(id));
}

TEST_F(Scheduler, AnInvokedCallMayStartAnotherInvoke) {
    std::vector<int64_t> at;
    owner->invoke(
        [&] {
            at.push_back(frame());
            // Made from inside the running call. Its delay counts from that moment, frame 6, so it
            // runs in frame 12.
            owner->invoke([&] { at.push_back(frame()); }, 0.1);
        },
        0.1);
    engine.runFrames(20);
    EXPECT_THAT(at, ElementsAre(6, 12));
}

}  // namespace
}  // namespace rt::test
