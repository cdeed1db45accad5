/*
 * Covers two building blocks of the views: the layout, whose activation routine runs one frame
 * after its object appears and whose children are found by path, and the registry, a static table
 * of objects by name. The layout tests drive frames by hand to see when the routine runs. The
 * registry tests start with HideDictionary, because the table is shared and GetAllGameObject adds
 * to whatever it already holds.
 */
#include "core/LayoutController.h"

#include <gtest/gtest.h>

#include "core/ObjectController.h"
#include "runtime/Object.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// Records how often the activation ran and in which frame. The co_await makes the override a
// coroutine; the counting comes before it, so it is done as soon as the routine starts.
class CountingLayout : public LayoutController {
  public:
    int activations = 0;
    int64_t frameSeen = -1;
    rt::Routine OnActiveLayout() override {
        ++activations;
        frameSeen = rt::Engine::current()->clock().frame;
        co_await rt::nextFrame();
    }
};

TEST(Layout, ActivatesExactlyOnceOneFrameAfterAppearing) {
    test::GameHarness h;
    auto obj = rt::Object::create("View");
    auto* layout = obj->addComponent<CountingLayout>();
    h.Step();
    const int64_t appeared = h.engine().clock().frame;
    h.engine().addRoot(obj);  // between frames, as an instantiation in a handler
    // Adding the object only schedules the activation; the routine itself waits for the next
    // frame.
    EXPECT_EQ(layout->activations, 0);
    h.Step();
    EXPECT_EQ(layout->activations, 1);
    EXPECT_EQ(layout->frameSeen, appeared + 1);
    h.Step(10);
    EXPECT_EQ(layout->activations, 1);
}

TEST(Layout, ReactivationRunsActivationAgain) {
    test::GameHarness h;
    auto obj = rt::Object::create("View");
    auto* layout = obj->addComponent<CountingLayout>();
    h.engine().addRoot(obj);
    // Lets the first activation happen, so that the count of 2 below consists of one run for each
    // time the object became active.
    h.Step(3);
    obj->setActive(false);
    h.Step(3);
    obj->setActive(true);
    h.Step();
    EXPECT_EQ(layout->activations, 2);
}

TEST(Layout, DeactivatedBeforeItsFrameNeverActivates) {
    test::GameHarness h;
    auto obj = rt::Object::create("View");
    auto* layout = obj->addComponent<CountingLayout>();
    h.engine().addRoot(obj);
    // Switched off in the same frame it was added, before the scheduled activation had its turn.
    // The waiting routine must be dropped, not merely delayed.
    obj->setActive(false);
    h.Step(5);
    EXPECT_EQ(layout->activations, 0);
}

TEST(Layout, FindShowHideByPath) {
    test::GameHarness h;
    auto root = rt::Object::create("View");
    auto* layout = root->addComponent<LayoutController>();
    auto a = rt::Object::create("A");
    auto b = rt::Object::create("B");
    a->addChild(b);
    root->addChild(a);
    h.engine().addRoot(root);
    // Paths start below the layout's own object, so View is not part of them.
    EXPECT_EQ(layout->Find("A/B"), b.get());
    layout->Hide("A/B");
    EXPECT_FALSE(b->activeSelf());
    layout->Show("A/B");
    EXPECT_TRUE(b->activeInHierarchy());
}

TEST(Registry, CollectsDepthFirstAndTheLaterEqualNameWins) {
    test::GameHarness h;
    auto root = rt::Object::create("Root");
    auto p1 = rt::Object::create("P1");
    auto p2 = rt::Object::create("P2");
    auto d1 = rt::Object::create("Door");
    auto d2 = rt::Object::create("Door");
    p1->addChild(d1);
    p2->addChild(d2);
    root->addChild(p1);
    root->addChild(p2);
    p2->setActive(false);  // inactive objects are collected too
    ObjectController::HideDictionary();
    ObjectController::GetAllGameObject(*root);
    auto& table = *ObjectController::ObjectGO;
    // P1 is visited before P2, so d1 is entered first and then overwritten by d2, although d2 sits
    // under an inactive parent.
    EXPECT_EQ(table["Door"], d2.get());
    EXPECT_EQ(table["P2"], p2.get());
    EXPECT_FALSE(table.contains("Root")) << "the target itself is not added";
}

TEST(Registry, ChildlessTargetLeavesTableUnchangedAndHideDictionaryKeepsTakenTable) {
    test::GameHarness h;
    auto lone = rt::Object::create("Lone");
    auto root = rt::Object::create("Root");
    auto kid = rt::Object::create("Kid");
    root->addChild(kid);
    ObjectController::HideDictionary();
    ObjectController::GetAllGameObject(*lone);
    // A target without children adds nothing, not even itself.
    EXPECT_TRUE(ObjectController::ObjectGO->empty());
    ObjectController::GetAllGameObject(*root);
    // A second owner of the current table. HideDictionary gives the static a new, empty table
    // instead of clearing this one, so whoever took it earlier can go on using it.
    ObjectTablePtr taken = ObjectController::ObjectGO;
    ObjectController::HideDictionary();
    EXPECT_TRUE(ObjectController::ObjectGO->empty());
    EXPECT_EQ((*taken)["Kid"], kid.get());
    ObjectController::GetAllGameObject(*root);
    EXPECT_EQ(taken->size(), 1u);
}

TEST(Registry, DestroyedObjectsReadAsMissing) {
    test::GameHarness h;
    auto root = rt::Object::create("Root");
    auto kid = rt::Object::create("Kid");
    root->addChild(kid);
    h.engine().addRoot(root);
    ObjectController::HideDictionary();
    ObjectController::GetAllGameObject(*root);
    ObjectTablePtr table = ObjectController::ObjectGO;
    kid->destroy();
    // Gives up the test's own reference, so that it does not keep the object alive; the step then
    // lets the engine finish the removal. A lookup must give nullptr afterwards, not a pointer to
    // an object that is gone.
    kid.reset();
    h.Step();
    EXPECT_EQ(table->get("Kid"), nullptr);
}

}  // namespace
}  // namespace game
