/*
 * Checks the guards that stand between a tap and the registered handlers. A tap is dropped during
 * the first 0.3 seconds after the target appears, while the screen is blacked out, and when it
 * follows the previous one too closely; the chain flag chooses how close that is. A dropped tap
 * writes a warning to the log, which the tests use to tell which guard acted. A tap takes a frame
 * of its own, so the distance between two taps is the number of frames stepped plus one.
 */
#include "core/ClickEvent.h"

#include <gtest/gtest.h>

#include "core/BlackOutController.h"
#include "core/OnPointerClickEvent.h"
#include "runtime/BoxCollider.h"
#include "runtime/Object.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

class TapGuards : public ::testing::Test {
  protected:
    // A 200 x 200 target at the canvas centre, registered as a view would register it.
    rt::Object& Target(bool chain) {
        auto obj = rt::Object::create("Target");
        obj->addComponent<rt::BoxCollider>()->size = {200, 200};
        // With chain false a repeat within a second is dropped; with chain true only the much
        // shorter fast-tap guard remains.
        ClickEvent::SetOnClickEvent(
            *obj, [this] { ++taps; }, chain, 0);
        h.engine().addRoot(obj);
        // The reference stays valid after the local pointer is gone because the object is now a
        // root of the engine's world.
        return *obj;
    }
    // Lets the first-tap guard run out (0.3 s = 18 frames).
    void Wait() { h.Step(18); }
    test::GameHarness h;
    int taps = 0;
};

TEST_F(TapGuards, FirstTapWaitDropsTapsForPointThreeSeconds) {
    rt::Object& t = Target(false);
    // 16 steps and the tap's own frame make 17, one short of the 18 the wait lasts. The step after
    // it and the second tap bring the count to 19.
    h.Step(16);
    h.Tap(t);  // 17th frame after it appeared
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(h.Logged("初期タップウェイト"));
    h.Step();
    h.Tap(t);  // 19th frame: 0.3 s have passed
    EXPECT_EQ(taps, 1);
}

// One row of the table below: two taps on the same target, the frames between them and how many
// should count.
struct SecondTap {
    const char* name;
    bool chain;
    int framesBetween;  // frames stepped between the two taps
    int expectedTaps;
    const char* warning;  // nullptr: no warning expected
};
// Googletest finds this by name and prints the case's name in failure messages instead of its raw
// bytes.
void PrintTo(const SecondTap& c, std::ostream* os) {
    *os << c.name;
}

class SecondTapTable : public TapGuards, public ::testing::WithParamInterface<SecondTap> {};

TEST_P(SecondTapTable, RepeatAndFastTapGuards) {
    const SecondTap c = GetParam();
    rt::Object& t = Target(c.chain);
    Wait();
    h.Tap(t);
    ASSERT_EQ(taps, 1);
    // Leaves only the second tap's entries, so that a warning found below cannot come from
    // earlier.
    h.engine().log().clear();
    h.Step(c.framesBetween);
    h.Tap(t);
    EXPECT_EQ(taps, c.expectedTaps);
    if (c.warning) {
        EXPECT_TRUE(h.Logged(c.warning)) << c.warning;
    }
}

// Unchained taps 4 frames apart fall within the second and count once; 61 frames apart they count
// twice. Chained taps are dropped 1 and 2 frames apart and accepted at 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecondTapTable,
    ::testing::Values(SecondTap{"RepeatWithinASecondIsDropped", false, 3, 1, "連続タップ防止"},
                      SecondTap{"RepeatASecondLaterCounts", false, 60, 2, nullptr},
                      SecondTap{"ChainFourFramesLaterCounts", true, 3, 2, nullptr},
                      SecondTap{"ChainNextFrameIsDropped", true, 0, 1, "高速タップ防止"},
                      SecondTap{"ChainTwoFramesLaterIsDropped", true, 1, 1, "高速タップ防止"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TapGuards, BlackOutDropsEveryTap) {
    h.AddOverlay();
    rt::Object& t = Target(true);
    Wait();
    BlackOutController::ToBlack([] { BlackOutController::FromBlack(); });
    h.Tap(t);
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(h.Logged("ブラックアウト中のタップ防止"));
    // Past the 31 frames a whole transition takes, so the next tap meets no black-out and the
    // dropped one has left no effect.
    h.Step(35);
    h.Tap(t);
    EXPECT_EQ(taps, 1);
}

TEST_F(TapGuards, GuardsAreSetBeforeHandlersRun) {
    auto obj = rt::Object::create("Target");
    obj->addComponent<rt::BoxCollider>()->size = {200, 200};
    OnPointerClickEvent* handler = nullptr;
    ClickEvent::SetOnClickEvent(*obj, [&] {
        ++taps;
        // If the guards were set only after the handlers had run, this call would get through and
        // recurse without end.
        handler->MainAction();  // a handler that leads to another tap on the same object
    });
    handler = obj->getComponent<OnPointerClickEvent>();
    h.engine().addRoot(obj);
    Wait();
    h.Tap(*obj);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(h.Logged("連続タップ防止"));
}

TEST_F(TapGuards, SecondRegistrationWithSameIdReplacesTheFirst) {
    auto obj = rt::Object::create("Target");
    int first = 0, second = 0;
    ClickEvent::SetOnClickEvent(*obj, [&] { ++first; });
    // Neither call passes an id, so both use the default one and the second handler takes the
    // first one's place.
    ClickEvent::SetOnClickEvent(*obj, [&] { ++second; });
    EXPECT_NE(obj->getComponent<rt::BoxCollider>(), nullptr) << "a hit area is added";
    h.engine().addRoot(obj);
    // The hit area was added by the registration; it is given a size here so that the tap can land
    // on it.
    obj->getComponent<rt::BoxCollider>()->size = {100, 100};
    Wait();
    h.Tap(*obj);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(obj->getComponent<OnPointerClickEvent>()->action.size(), 1u);
}

TEST_F(TapGuards, ReactivationClearsGuardsAndStartsANewFirstTapWait) {
    rt::Object& t = Target(false);
    Wait();
    h.Tap(t);
    ASSERT_EQ(taps, 1);
    auto* c = t.getComponent<OnPointerClickEvent>();
    EXPECT_TRUE(c->antiChainClick);
    t.setActive(false);
    EXPECT_FALSE(c->antiChainClick);
    EXPECT_FALSE(c->antiHighSpeedClick);
    t.setActive(true);
    EXPECT_TRUE(c->firstClickWait);
    // The repeat guard was cleared by the deactivation, so it is the new first-tap wait that drops
    // this tap.
    h.Tap(t);
    EXPECT_EQ(taps, 1);
    Wait();
    h.Tap(t);
    EXPECT_EQ(taps, 2);
}

TEST_F(TapGuards, PressAndReleaseKeepSeparateGuards) {
    auto obj = rt::Object::create("Button");
    obj->addComponent<rt::BoxCollider>()->size = {200, 200};
    int presses = 0, releases = 0;
    ClickEvent::SetOnPressEvent(*obj, [&] { ++presses; });
    ClickEvent::SetOnReleaseEvent(*obj, [&] { ++releases; });
    h.engine().addRoot(obj);
    Wait();
    // With a shared guard the press would block the release that follows in the same frame, and
    // releases would stay 0.
    h.Tap(*obj);  // down and up in one frame
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

}  // namespace
}  // namespace game
