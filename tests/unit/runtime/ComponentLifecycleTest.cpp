// Lifecycle hooks of components: awake, onEnable, start, update, onDisable, onDestroy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Compares whole logs of strings such as "a:awake" to pin down which hooks components run and in
// what order. Tests build objects in the fixture's world, hang recorders on them through rec(),
// then call setActive(), setEnabled(), destroy() or engine.step() and read the log. Waking,
// enabling and disabling show in the log at once, while start, update and the hooks of a destroy
// need a step. Adding a recorder to an active object already writes two entries, so many tests
// clear the log just before the action they examine.
class ComponentLifecycle : public EngineTest {
  protected:
    Recorder* rec(Object& o, const std::string& tag) { return o.addComponent<Recorder>(log, tag); }
    // A reference to the fixture's vector, not a copy: recorders of different objects write into
    // the same log, which is what lets a test compare their order with each other.
    std::vector<std::string>& log = hooks;
};

TEST_F(ComponentLifecycle, AwakeAndOnEnableRunAtOnceWhenAddedToALiveObject) {
    Object* a = root("A");
    rec(*a, "a");
    EXPECT_THAT(log, ElementsAre("a:awake", "a:onEnable"));
}

TEST_F(ComponentLifecycle, NothingRunsOnAnObjectOutsideTheWorldUntilItIsAdded) {
    auto a = Object::create("A");
    rec(*a, "a");
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_THAT(log, IsEmpty());
    // Entering the world is what makes the object active in the hierarchy, so this call runs the
    // two hooks held back since the recorder was added.
    engine.addRoot(a);
    EXPECT_THAT(log, ElementsAre("a:awake", "a:onEnable"));
}

TEST_F(ComponentLifecycle, AwakeWaitsUntilTheObjectIsFirstActiveAndRunsOnce) {
    Object* a = root("A");
    // Must come before the recorder is added. On an active object awake would run inside rec(),
    // and there would be no waiting to observe.
    a->setActive(false);
    rec(*a, "a");
    EXPECT_THAT(log, IsEmpty());
    a->setActive(true);
    a->setActive(false);
    a->setActive(true);
    // Two activations give one awake and two onEnable entries: the second activation finds the
    // component already awake.
    EXPECT_THAT(log, ElementsAre("a:awake", "a:onEnable", "a:onDisable", "a:onEnable"));
}

// Deactivating the object itself or any ancestor takes the component out of the hierarchy.
TEST_F(ComponentLifecycle, OnEnableAndOnDisableFollowTheObjectAndEveryAncestor) {
    // The level indexes `chain`: 0 switches off the leaf itself, 1 its parent and 2 its
    // grandparent. The expected log is the same for all three.
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE("deactivated object is " + std::to_string(level) + " levels up");
        log.clear();
        Object* top = root("Top");
        Object* mid = child(*top, "Mid");
        Object* leaf = child(*mid, "Leaf");
        Object* chain[] = {leaf, mid, top};
        rec(*leaf, "leaf");
        log.clear();

        chain[level]->setActive(false);
        EXPECT_FALSE(leaf->activeInHierarchy());
        // activeSelf() is the object's own flag. At levels 1 and 2 it must stay true although the
        // leaf is inactive in the hierarchy; at level 0 this line accepts either value.
        EXPECT_TRUE(leaf->activeSelf() || level == 0);
        chain[level]->setActive(true);
        EXPECT_TRUE(leaf->activeInHierarchy());
        EXPECT_THAT(log, ElementsAre("leaf:onDisable", "leaf:onEnable"));
        // Each pass builds a new tree, so the old one has to go. The step is needed because
        // destroy() only marks the object; the entries it writes are dropped by the clear at the
        // top of the loop.
        top->destroy();
        engine.step();
    }
}

TEST_F(ComponentLifecycle, AnInactiveChildStaysQuietWhileItsParentToggles) {
    Object* top = root("Top");
    Object* leaf = child(*top, "Leaf");
    rec(*leaf, "leaf");
    // Once the leaf's own flag is off, its state in the hierarchy is inactive whatever the parent
    // does, so toggling the parent changes nothing for its component.
    leaf->setActive(false);
    log.clear();
    top->setActive(false);
    top->setActive(true);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_FALSE(leaf->activeInHierarchy());
}

TEST_F(ComponentLifecycle, SetActiveToTheSameValueRunsNoHook) {
    Object* a = root("A");
    rec(*a, "a");
    log.clear();
    // The object is already active here, and already inactive at the last of the three calls. Just
    // the middle call changes the state, hence the single entry.
    a->setActive(true);
    a->setActive(false);
    a->setActive(false);
    EXPECT_THAT(log, ElementsAre("a:onDisable"));
}

TEST_F(ComponentLifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    Object* a = root("A");
    rec(*a, "a");
    log.clear();
    engine.step();
    engine.step();
    EXPECT_THAT(log, ElementsAre("a:start", "a:update", "a:update"));
}

TEST_F(ComponentLifecycle, StartOfEveryComponentRunsBeforeAnyUpdateOfTheFrame) {
    Object* a = root("A");
    rec(*a, "a");
    rec(*root("B"), "b");
    log.clear();
    engine.step();
    // Starts form a pass of their own over both objects. If start and update ran together per
    // component, the log would read a:start, a:update, b:start, b:update.
    EXPECT_THAT(log, ElementsAre("a:start", "b:start", "a:update", "b:update"));
}

TEST_F(ComponentLifecycle, AComponentAddedDuringTheUpdatePhaseStartsNextFrame) {
    Object* a = root("A");
    Recorder* ra = rec(*a, "a");
    Object* b = root("B");
    int frame = 0;
    // The counter limits the addition to the first update; without it each later frame would add
    // another recorder to B.
    ra->onUpdateDo = [&] {
        if (++frame == 1) rec(*b, "b");
    };
    log.clear();
    engine.step();
    // Adding to an active object wakes and enables the component in the middle of the update
    // phase, but its start and update are left for the next frame.
    EXPECT_THAT(log, ElementsAre("a:start", "a:update", "b:awake", "b:onEnable"));
    log.clear();
    engine.step();
    // b:start precedes a:update even though A comes first in the world, because pending starts run
    // before the updates of the frame.
    EXPECT_THAT(log, ElementsAre("b:start", "a:update", "b:update"));
}

TEST_F(ComponentLifecycle, ADisabledComponentGetsNeitherStartNorUpdateUntilEnabled) {
    Object* a = root("A");
    Recorder* r = rec(*a, "a");
    // By now awake and onEnable have run but no frame has, so start is still owed. The last check
    // shows that disabling postpones it instead of dropping it.
    r->setEnabled(false);
    log.clear();
    engine.step();
    EXPECT_THAT(log, IsEmpty());
    r->setEnabled(true);
    engine.step();
    EXPECT_THAT(log, ElementsAre("a:onEnable", "a:start", "a:update"));
}

TEST_F(ComponentLifecycle, EnablingOnAnInactiveObjectWaitsForTheObject) {
    Object* a = root("A");
    Recorder* r = rec(*a, "a");
    // Two flags are now off, the component's and the object's. onEnable needs both on: setting the
    // component's flag alone logs nothing, and activating the object afterwards brings the one
    // entry.
    r->setEnabled(false);
    a->setActive(false);
    log.clear();
    r->setEnabled(true);
    EXPECT_THAT(log, IsEmpty());
    a->setActive(true);
    EXPECT_THAT(log, ElementsAre("a:onEnable"));
}

TEST_F(ComponentLifecycle, AComponentDisabledByAnEarlierUpdateIsNotUpdatedThatFrame) {
    Object* a = root("A");
    Recorder* ra = rec(*a, "a");
    Recorder* rb = rec(*root("B"), "b");
    Object* c = root("C");
    rec(*c, "c");
    // This step uses up the starts, and the callback is set after it, so the frame under test
    // holds nothing but updates and the effects of the callback.
    engine.step();
    ra->onUpdateDo = [&] {
        rb->setEnabled(false);
        c->setActive(false);
    };
    log.clear();
    engine.step();
    // Both onDisable entries come from inside a's update. B and C were due later in the same
    // frame, and the engine must notice that they are off when it reaches them.
    EXPECT_THAT(log, ElementsAre("a:update", "b:onDisable", "c:onDisable"));
}

// The engine keeps the list of live components from one frame to the next while nothing
// changes: each change made between frames must show in the very next frame's updates.
TEST_F(ComponentLifecycle, EachChangeBetweenFramesShowsInTheNextFramesUpdates) {
    // `next` is the log from the change to the end of the following step, so it begins with hooks
    // the change runs at once, such as b:onDisable, and goes on with the starts, updates and
    // destroys of the frame.
    struct Case {
        const char* change;
        std::function<void(Object& a, Object& b, Object& c, Recorder& rb)> make;
        std::vector<std::string> next;
    };
    // The cases share one tree: Top holds A and B, and B holds C, so the undisturbed update order
    // is a, b, c. A destroyed B still updates along with C, since the destroy waits for the end of
    // the frame. The added "d" sits on A, so it updates after "a" and before "b".
    const std::vector<Case> cases = {
        {"nothing",
         [](Object&, Object&, Object&, Recorder&) {},
         {"a:update", "b:update", "c:update"}},
        {"a component disabled",
         [](Object&, Object&, Object&, Recorder& rb) { rb.setEnabled(false); },
         {"b:onDisable", "a:update", "c:update"}},
        {"an object deactivated with its child",
         [](Object&, Object& b, Object&, Recorder&) { b.setActive(false); },
         {"b:onDisable", "c:onDisable", "a:update"}},
        {"a child moved in front of its parent's sibling",
         [](Object& a, Object&, Object& c, Recorder&) {
             // Index 0 makes C the first child of Top, ahead of A. C stays active throughout the
             // move, so the expected log has no enable or disable entry, only the new update
             // order.
             a.parent()->addChild(c.shared_from_this(), 0);
         },
         {"c:update", "a:update", "b:update"}},
        {"a child detached",
         [](Object&, Object&, Object& c, Recorder&) { (void)c.detach(); },
         {"c:onDisable", "a:update", "b:update"}},
        {"an object destroyed",
         [](Object&, Object& b, Object&, Recorder&) { b.destroy(); },
         {"a:update", "b:update", "c:update", "b:onDisable", "c:onDisable", "c:onDestroy",
          "b:onDestroy"}},
        {"a component added",
         [this](Object& a, Object&, Object&, Recorder&) { rec(a, "d"); },
         {"d:awake", "d:onEnable", "d:start", "a:update", "d:update", "b:update", "c:update"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        Object* top = root("Top");
        Object* a = child(*top, "A");
        Object* b = child(*top, "B");
        Object* c = child(*b, "C");
        rec(*a, "a");
        Recorder* rb = rec(*b, "b");
        rec(*c, "c");
        // The first step runs the starts; the second is a frame without changes, so the change
        // under test meets an engine that has already settled.
        engine.step();
        engine.step();
        log.clear();
        k.make(*a, *b, *c, *rb);
        engine.step();
        EXPECT_EQ(log, k.next);
        // Clears the world for the next case. Without it the old tree's recorders would go on
        // writing into the log.
        top->destroy();
        engine.step();
        log.clear();
    }
}

TEST_F(ComponentLifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Object* a = root("A");
    Recorder* r = rec(*a, "a");
    bool sawItLater = false;
    // "Later" is created after A, so its update comes after the one that calls destroy(). It
    // checks that A can still be found and is still active during the rest of that frame.
    rec(*root("Later"), "later")->onUpdateDo = [&] {
        sawItLater = engine.world().find("A") && a->activeInHierarchy();
    };
    r->onUpdateDo = [&] { a->destroy(); };
    engine.step();
    EXPECT_TRUE(sawItLater);
    EXPECT_EQ(engine.world().find("A"), nullptr);
    EXPECT_THAT(only(log, "a:"), ElementsAre("a:awake", "a:onEnable", "a:start", "a:update",
                                             "a:onDisable", "a:onDestroy"));
}

TEST_F(ComponentLifecycle, DestroyRunsOnDisableThenOnDestroyThroughTheSubtree) {
    Object* top = root("Top");
    Object* leaf = child(*top, "Leaf");
    rec(*top, "top");
    rec(*leaf, "leaf");
    engine.step();
    log.clear();
    top->destroy();
    engine.step();
    EXPECT_THAT(only(log, "top:on"), ElementsAre("top:onDisable", "top:onDestroy"));
    // The doomed objects still get their update. Then onDisable runs from parent to child across
    // the subtree, followed by onDestroy from child to parent, so a parent's onDestroy can count
    // on its children's having run.
    EXPECT_THAT(log, ElementsAre("top:update", "leaf:update", "top:onDisable", "leaf:onDisable",
                                 "leaf:onDestroy", "top:onDestroy"));
}

TEST_F(ComponentLifecycle, DestroyingAnInactiveObjectRunsOnlyOnDestroy) {
    Object* a = root("A");
    rec(*a, "a");
    a->setActive(false);
    log.clear();
    // Calling destroy() twice must still give one onDestroy. There is no onDisable because that
    // hook ran when the object was deactivated, before the log was cleared.
    a->destroy();
    a->destroy();
    engine.step();
    EXPECT_THAT(log, ElementsAre("a:onDestroy"));
}

// A component that never woke up (its object was never active) has nothing to clean up.
TEST_F(ComponentLifecycle, AComponentThatNeverWokeGetsNoOnDestroy) {
    Object* a = root("A");
    // Deactivating before adding the recorder keeps awake from running. The previous test does it
    // the other way round, and there onDestroy does run.
    a->setActive(false);
    rec(*a, "a");
    a->destroy();
    engine.step();
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(ComponentLifecycle, ReparentingAnActiveObjectDoesNotRerunOnEnable) {
    Object* from = root("From");
    Object* to = root("To");
    Object* leaf = child(*from, "Leaf");
    rec(*leaf, "leaf");
    log.clear();
    // addChild() also takes the object away from its old parent. The leaf is active before and
    // after the move, and that leaves no change for the hooks to report.
    to->addChild(leaf->shared_from_this());
    EXPECT_EQ(leaf->parent(), to);
    EXPECT_TRUE(from->children().empty());
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(ComponentLifecycle, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    Object* from = root("From");
    Object* off = root("Off");
    off->setActive(false);
    Object* leaf = child(*from, "Leaf");
    rec(*leaf, "leaf");
    log.clear();
    // The hooks follow the state in the hierarchy: moving under "Off" disables the leaf, moving
    // back enables it. awake does not run again.
    off->addChild(leaf->shared_from_this());
    from->addChild(leaf->shared_from_this());
    EXPECT_THAT(log, ElementsAre("leaf:onDisable", "leaf:onEnable"));
}

TEST_F(ComponentLifecycle, AnOnDestroyThatDestroysAnotherObjectIsHandledInTheSameFrame) {
    Object* a = root("A");
    Object* b = root("B");
    // B is marked only while A is being destroyed, yet both must be gone when this one step()
    // returns. The expected list starts with b:onEnable because the log is not cleared after
    // setup.
    rec(*a, "a")->onDestroyDo = [&] { b->destroy(); };
    rec(*b, "b");
    a->destroy();
    engine.step();
    EXPECT_TRUE(engine.world().children().empty());
    EXPECT_THAT(only(log, "b:on"), ElementsAre("b:onEnable", "b:onDisable", "b:onDestroy"));
}

// Hooks that change the tree while the engine walks it must neither crash (the suite runs under
// AddressSanitizer) nor skip or repeat hooks.
TEST_F(ComponentLifecycle, HooksThatDestroyDetachOrDeactivateSiblingsMidWalkAreSafe) {
    Object* top = root("Top");
    Object* k1 = child(*top, "K1");
    Object* k2 = child(*top, "K2");
    Object* k3 = child(*top, "K3");
    rec(*k1, "k1")->onDisableDo = [&] {
        k3->setActive(false);
        k2->destroy();
        k2->detach();  // nobody but the walk holds it now
    };
    rec(*k2, "k2");
    rec(*k3, "k3");
    log.clear();
    top->setActive(false);
    // k3 comes before k2, although k2 is the earlier sibling, because k1's hook switches k3 off
    // before it touches k2. Each object appears once: the walk must not disable again what the
    // hook has already disabled.
    EXPECT_THAT(log, ElementsAre("k1:onDisable", "k3:onDisable", "k2:onDisable"));
    // K1 and K3 are left. detach() takes K2 out of the child list at once, without waiting for the
    // end of the frame.
    EXPECT_EQ(top->children().size(), 2u);
    engine.step();
}

TEST_F(ComponentLifecycle, AnOnEnableThatDeactivatesTheBranchBeingActivatedIsSafe) {
    Object* top = root("Top");
    Object* k1 = child(*top, "K1");
    Object* k2 = child(*top, "K2");
    // The callback is set after rec() has returned, so the onEnable that ran during the addition
    // does not trigger it. It first fires in the setActive(true) below.
    rec(*k1, "k1")->onEnableDo = [&] { top->setActive(false); };
    rec(*k2, "k2");
    top->setActive(false);
    log.clear();
    top->setActive(true);
    // k1's onEnable switches Top off again, which disables k1 straight away. k2 must get neither
    // hook, as its branch is inactive again before its turn.
    EXPECT_THAT(log, ElementsAre("k1:onEnable", "k1:onDisable"));
    EXPECT_FALSE(k1->activeInHierarchy());
    EXPECT_FALSE(k2->activeInHierarchy());
    top->destroy();
    engine.step();
    // k2 woke up during setup, so it is still owed an onDestroy although the interrupted
    // activation never enabled it again.
    EXPECT_THAT(only(log, "k2:onDestroy"), ElementsAre("k2:onDestroy"));
}

TEST_F(ComponentLifecycle, AnUpdateThatDestroysAndDeactivatesLaterObjectsIsSafe) {
    std::vector<Object*> objs;
    for (int i = 0; i < 6; ++i) objs.push_back(root("O" + std::to_string(i)));
    for (int i = 0; i < 6; ++i) {
        Recorder* r = rec(*objs[i], "o" + std::to_string(i));
        // `i` is captured by value because the callbacks run in the step after the loop, when the
        // loop variable no longer exists. `objs` can be captured by reference, as it outlives that
        // step.
        r->onUpdateDo = [&, i] {
            if (i + 1 < 6) objs[i + 1]->setActive(false);
            if (i + 2 < 6) objs[i + 2]->destroy();
        };
    }
    engine.step();
    // o0 switches o1 off and dooms o2; o2 (alive until the frame ends) does the same to o3, o4.
    EXPECT_THAT(only(log, "o"), ::testing::IsSupersetOf({"o0:update", "o2:update", "o4:update"}));
    EXPECT_THAT(only(log, "o1:update"), IsEmpty());
    EXPECT_THAT(only(log, "o3:update"), IsEmpty());
    // O2 and O4 are destroyed, which leaves O0, O1, O3 and O5, with O3 at index 2. O1 and O3 never
    // update, so their callbacks doom nothing. ASSERT stops the test before the next line indexes
    // a list that is too short.
    ASSERT_EQ(engine.world().children().size(), 4u);
    EXPECT_EQ(engine.world().children()[2]->name(), "O3");
}

}  // namespace
}  // namespace rt::test
