// The tween library: fades, moves, rotations, scaling, volume and its delayed calls.
#include "runtime/Tweens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/AudioSource.h"
#include "runtime/SpriteRenderer.h"
#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::ElementsAre;

// Frames of the fixed step that a duration takes.
int framesOf(float seconds) {
    // Adding a half rounds to the nearest frame; a bare cast would lose one whenever the product
    // falls just below a whole number. 0.7 seconds gives 42.
    return static_cast<int>(seconds * 60 + 0.5f);
}

// Gives each test one object with a sprite and an audio source, so that every kind of tween has
// something to act on.
class Tweens : public EngineTest {
  protected:
    Tweens() {
        obj = root("Target");
        sprite = obj->addComponent<SpriteRenderer>();
        sprite->size = {10, 10};
        source = obj->addComponent<AudioSource>();
    }
    // The fixture has the same name as the library class, so the library's type needs its rt::
    // prefix in here.
    rt::Tweens& tw() { return engine.tweens(); }

    // Borrowed pointers: the fixture never frees them, and a test that destroys obj must not touch
    // them once later frames have run.
    Object* obj;
    SpriteRenderer* sprite;
    AudioSource* source;
    // Another name for the fixture's hooks list, which is handed to the Recorder components.
    std::vector<std::string>& log = hooks;
};

// Each case starts a tween of one property between two values and reads the property back.
struct PropertyCase {
    const char* name;
    // Returns the new tween, so the test can chain the ease and the completion onto it.
    std::function<Tween&(rt::Tweens&, Object&, AudioSource&)> start;
    std::function<void(Object&, AudioSource&)> setFrom;
    std::function<float(Object&, AudioSource&)> read;
    // The test compares with ==, so from and to must be exactly what read returns, not merely
    // close to it.
    float from, to, duration;
};
void PrintTo(const PropertyCase& k, std::ostream* os) {
    *os << k.name;
}

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from the
// GoogleTest base class and a second copy of it would be ambiguous.
class TweensProperty : public Tweens, public ::testing::WithParamInterface<PropertyCase> {};

// A tween made between frames moves in each of the next frames' tween phases and lands on its
// end value exactly in the frame in which its duration is used up.
TEST_P(TweensProperty, ReachesItsEndValueExactlyAtItsDuration) {
    // OutBack is included because it overshoots: it passes the end value on the way and still has
    // to land on it.
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBack}) {
        SCOPED_TRACE(static_cast<int>(ease));
        const PropertyCase& k = GetParam();
        // The object is shared by all the eases of this loop, so the property goes back to its
        // start each time.
        k.setFrom(*obj, *source);
        ASSERT_EQ(k.read(*obj, *source), k.from);
        int completions = 0;
        k.start(tw(), *obj, *source).setEase(ease).onComplete([&] { ++completions; });
        const int n = framesOf(k.duration);
        // Stops one frame short of the end. The fade of 0.5 seconds takes 30 frames, so 29 run
        // here and the single step below is the one that completes it.
        engine.runFrames(n - 1);
        EXPECT_NE(k.read(*obj, *source), k.to) << "not before its time";
        EXPECT_EQ(completions, 0);
        engine.step();
        // Exact equality on purpose: a value that is only interpolated to within a rounding error
        // of the end would fail.
        EXPECT_EQ(k.read(*obj, *source), k.to);
        EXPECT_EQ(completions, 1);
        engine.runFrames(10);
        EXPECT_EQ(k.read(*obj, *source), k.to);
        EXPECT_EQ(completions, 1) << "the completion runs once";
        EXPECT_EQ(tw().count(), 0u);
    }
}

// The two axes of a move or scale get different targets, so mixed-up axes would show. The rotation
// runs upwards from 350 through 360 but must read 10 at the end, not 370.
INSTANTIATE_TEST_SUITE_P(
    Properties, TweensProperty,
    ::testing::Values(
        PropertyCase{
            "Fade",
            [](rt::Tweens& t, Object& o, AudioSource&) -> Tween& { return t.fade(o, 0.25f, 0.5f); },
            [](Object& o, AudioSource&) { o.getComponent<SpriteRenderer>()->color.a = 1; },
            [](Object& o, AudioSource&) { return o.getComponent<SpriteRenderer>()->color.a; }, 1,
            0.25f, 0.5f},
        PropertyCase{"MoveX",
                     [](rt::Tweens& t, Object& o, AudioSource&) -> Tween& {
                         return t.move(o, {3.3f, -7}, 0.3f);
                     },
                     [](Object& o, AudioSource&) {
                         o.transform().position = {-1, 2, 4};
                     },
                     [](Object& o, AudioSource&) { return o.transform().position.x; }, -1, 3.3f,
                     0.3f},
        PropertyCase{"MoveY",
                     [](rt::Tweens& t, Object& o, AudioSource&) -> Tween& {
                         return t.move(o, {3.3f, -7}, 0.3f);
                     },
                     [](Object& o, AudioSource&) {
                         o.transform().position = {-1, 2, 4};
                     },
                     [](Object& o, AudioSource&) { return o.transform().position.y; }, 2, -7, 0.3f},
        PropertyCase{"MoveKeepsZ",
                     [](rt::Tweens& t, Object& o, AudioSource&) -> Tween& {
                         return t.move(o, {3, 3}, 0.1f);
                     },
                     [](Object& o, AudioSource&) {
                         o.transform().position = {0, 0, 4};
                     },
                     [](Object& o, AudioSource&) {
                         // One number covers both axes: x goes from 0 to 3 while z stays 4, so the
                         // sum goes from 4 to 7. A move that reset z would end at 3.
                         return o.transform().position.z + o.transform().position.x;
                     },
                     4, 7, 0.1f},
        PropertyCase{
            "Rotate",
            [](rt::Tweens& t, Object& o, AudioSource&) -> Tween& { return t.rotate(o, 10, 1.0f); },
            [](Object& o, AudioSource&) { o.transform().rotation = 350; },
            [](Object& o, AudioSource&) { return o.transform().rotation; }, 350, 10, 1.0f},
        PropertyCase{"ScaleX",
                     [](rt::Tweens& t, Object& o, AudioSource&) -> Tween& {
                         return t.scale(o, {1.7f, 0.2f}, 0.2f);
                     },
                     [](Object& o, AudioSource&) {
                         o.transform().scale = {1, 1};
                     },
                     [](Object& o, AudioSource&) { return o.transform().scale.x; }, 1, 1.7f, 0.2f},
        PropertyCase{"ScaleY",
                     [](rt::Tweens& t, Object& o, AudioSource&) -> Tween& {
                         return t.scale(o, {1.7f, 0.2f}, 0.2f);
                     },
                     [](Object& o, AudioSource&) {
                         o.transform().scale = {1, 1};
                     },
                     [](Object& o, AudioSource&) { return o.transform().scale.y; }, 1, 0.2f, 0.2f},
        PropertyCase{"Volume",
                     [](rt::Tweens& t, Object&, AudioSource& s) -> Tween& {
                         return t.volume(s, 0.1f, 0.7f);
                     },
                     [](Object&, AudioSource& s) { s.setVolume(0.9f); },
                     [](Object&, AudioSource& s) { return s.volume(); }, 0.9f, 0.1f, 0.7f}),
    [](const auto& info) { return std::string(info.param.name); });

// Linear tweens halfway through: the rotation takes the shorter way round.
TEST_F(Tweens, RotationTakesTheShortestWay) {
    // The halfway angles are not wrapped into one turn. From 350 to 10 the short way is +20, so
    // halfway is 360; from 0 to 270 it is -90, giving -45; from 720 to 30 it is +30, giving 735.
    const struct {
        float from, to, halfway;
    } cases[] = {{350, 10, 360},    {10, 350, 0},   {0, 270, -45}, {270, 0, 315},
                 {-170, 170, -180}, {720, 30, 735}, {45, 45, 45}};
    for (auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.from) + " -> " + std::to_string(k.to));
        obj->transform().rotation = k.from;
        tw().rotate(*obj, k.to, 1.0f).setEase(Ease::Linear);
        engine.runFrames(30);
        EXPECT_NEAR(obj->transform().rotation, k.halfway, 1e-3);
        engine.runFrames(30);
        // The end is the angle as it was asked for: the way from 720 to 30 leads towards 750, but
        // the tween finishes on 30.
        EXPECT_EQ(obj->transform().rotation, k.to);
    }
}

// The expected shares follow from the curves at t = 0.5: InQuad is 0.5 squared = 0.25, OutQuad is
// 1 - 0.25 = 0.75 and OutCubic is 1 - 0.125 = 0.875.
TEST_F(Tweens, EaseShapesTheWayBetweenTheEnds) {
    const struct {
        Ease ease;
        float halfway;  // share of the way covered at half time
    } cases[] = {{Ease::Linear, 0.5f},
                 {Ease::InQuad, 0.25f},
                 {Ease::OutQuad, 0.75f},
                 {Ease::OutCubic, 0.875f}};
    for (auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.ease));
        obj->transform().position = {0, 0, 0};
        tw().move(*obj, {100, 0}, 1.0f).setEase(k.ease);
        engine.runFrames(30);
        EXPECT_NEAR(obj->transform().position.x, 100 * k.halfway, 0.01);
        // Lets the tween finish, or it would still be moving the same object during the next case.
        engine.runFrames(30);
    }
}

// 75 of 100 at half time tells OutQuad from a linear tween, which would be at 50.
TEST_F(Tweens, TheDefaultEaseIsOutQuad) {
    tw().move(*obj, {100, 0}, 1.0f);
    engine.runFrames(30);
    EXPECT_NEAR(obj->transform().position.x, 75, 0.01);
}

TEST_F(Tweens, ADelayHoldsTheTweenAndItsStartValueIsTakenWhenTheDelayEnds) {
    obj->transform().position = {0, 0, 0};
    bool done = false;
    tw().move(*obj, {100, 0}, 0.5f).setDelay(0.25f).setEase(Ease::Linear).onComplete([&] {
        done = true;
    });
    engine.runFrames(10);
    EXPECT_EQ(obj->transform().position.x, 0);
    obj->transform().position.x = 50;  // moved by something else during the delay
    // Five more frames use up the delay of 15, and 15 more are half of the tween's 30. It starts
    // from 50, so halfway is 50 + 25 = 75; a start value taken when the tween was made would give
    // 50.
    engine.runFrames(5 + 15);
    EXPECT_NEAR(obj->transform().position.x, 75, 0.01);
    EXPECT_FALSE(done);
    // Delay and duration add up to 45 frames, of which 30 have run. After these 14 there is one
    // left.
    engine.runFrames(14);
    EXPECT_FALSE(done);
    engine.step();
    EXPECT_EQ(obj->transform().position.x, 100);
    EXPECT_TRUE(done);
}

// At half speed the 0.5 seconds of game time take 60 frames instead of 30.
TEST_F(Tweens, GameTimeScaleSlowsTweens) {
    engine.clock().timeScale = 0.5f;
    bool done = false;
    tw().scale(*obj, {2, 2}, 0.5f).onComplete([&] { done = true; });
    engine.runFrames(59);
    EXPECT_FALSE(done);
    engine.step();
    EXPECT_TRUE(done);
}

// The 70 frames run here are far more than the tween's 30, so it would have completed had it lived
// on. The count shows that it is also removed from the list.
TEST_F(Tweens, ATweenDiesWithItsDestroyedTargetWithoutCompleting) {
    bool done = false;
    tw().fade(*obj, 0, 0.5f).onComplete([&] { done = true; });
    engine.runFrames(10);
    obj->destroy();
    engine.runFrames(60);
    EXPECT_FALSE(done);
    EXPECT_EQ(tw().count(), 0u);
}

TEST_F(Tweens, ATweenDiesWhenItsTargetIsDestroyedInTheFrameItWouldComplete) {
    bool done = false;
    Object* kid = child(*obj, "Kid");
    tw().move(*obj, {1, 1}, 0.1f).onComplete([&] { done = true; });
    tw().move(*kid, {1, 1}, 0.1f).onComplete([&] { done = true; });
    // The tweens take 6 frames. After 5 of them the Recorder destroys the object in the update of
    // the sixth, which comes before that frame's tween phase.
    engine.runFrames(5);
    obj->addComponent<Recorder>(log, "r")->onUpdateDo = [&] { obj->destroy(); };
    engine.step();
    EXPECT_FALSE(done) << "neither the doomed object's tween nor its child's completes";
}

TEST_F(Tweens, ATweenOfAnObjectThatLeftTheWorldDiesQuietly) {
    bool done = false;
    Object* kid = child(*obj, "Kid");
    tw().rotate(*kid, 90, 0.5f).onComplete([&] { done = true; });
    engine.step();
    // From here on the tween must notice that its target is gone without reading the object, whose
    // memory has already been given back.
    kid->detach();  // the last reference goes: the object is freed at once
    engine.runFrames(40);
    EXPECT_FALSE(done);
}

// Being inactive is not the same as being destroyed: the 6 frames of the tween pass and its
// completion still runs.
TEST_F(Tweens, ATweenOfAnInactiveObjectKeepsRunning) {
    bool done = false;
    tw().move(*obj, {5, 5}, 0.1f).onComplete([&] { done = true; });
    obj->setActive(false);
    engine.runFrames(6);
    EXPECT_TRUE(done);
}

TEST_F(Tweens, KillTweensOfStopsEveryTweenOfThatObjectOnly) {
    Object* other = root("Other");
    std::vector<std::string> done;
    tw().move(*obj, {5, 5}, 0.1f).onComplete([&] { done.push_back("move"); });
    tw().scale(*obj, {5, 5}, 0.1f).onComplete([&] { done.push_back("scale"); });
    tw().move(*other, {5, 5}, 0.1f).onComplete([&] { done.push_back("other"); });
    // One frame of movement first, so the kill hits tweens that are already under way.
    engine.step();
    tw().killTweensOf(*obj);
    engine.runFrames(10);
    EXPECT_THAT(done, ElementsAre("other"));
    EXPECT_NE(obj->transform().position.x, 5);
}

// The Tween reference is used while the tween is still running, 30 frames into its 60. The object
// keeps the position it has reached, 30 of 60, and neither jumps to the end nor returns.
TEST_F(Tweens, KillStopsOneTweenWhereItIs) {
    bool done = false;
    Tween& t =
        tw().move(*obj, {60, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] { done = true; });
    engine.runFrames(30);
    t.kill();
    engine.runFrames(60);
    EXPECT_NEAR(obj->transform().position.x, 30, 0.01);
    EXPECT_FALSE(done);
}

TEST_F(Tweens, ADelayedCallRunsEvenAfterWhatMadeItIsGone) {
    std::vector<int64_t> at;
    // The call is made from a component that destroys its own object at once. The inner function
    // uses only the test's list and the engine, which both outlive that component.
    obj->addComponent<Recorder>(log, "maker")->onStartDo = [&] {
        tw().delayedCall(0.5f, [&] { at.push_back(engine.clock().frame); });
        obj->destroy();
    };
    // 0.5 seconds are 30 frames, and frame 1 already counts, so the call comes in frame 30 and not
    // in 31.
    engine.runFrames(40);
    // Made in frame 1, advanced in that frame's tween phase too.
    EXPECT_THAT(at, ElementsAre(30));
}

// Even without a delay the call is not made on the spot: it waits in the list, which is why
// anyRunning is true before the step.
TEST_F(Tweens, ADelayedCallOfZeroRunsInTheNextTweenPhase) {
    int calls = 0;
    tw().delayedCall(0, [&] { ++calls; });
    EXPECT_TRUE(tw().anyRunning());
    engine.step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tw().anyRunning());
}

// The second call is added while the tween phase is going through its list. It has to wait for the
// next frame, otherwise a call that keeps renewing itself with a delay of zero would never let the
// phase end.
TEST_F(Tweens, ATweenMadeByACompletionStartsMovingInTheNextFrame) {
    std::vector<int64_t> at;
    tw().delayedCall(0, [&] {
        at.push_back(engine.clock().frame);
        tw().delayedCall(0, [&] { at.push_back(engine.clock().frame); });
    });
    engine.runFrames(3);
    EXPECT_THAT(at, ElementsAre(1, 2));
}

}  // namespace
}  // namespace rt::test
