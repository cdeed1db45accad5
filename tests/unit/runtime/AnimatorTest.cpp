// Animation clips: property tracks and event keyframes played by the animator.
#include "runtime/Animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/SpriteRenderer.h"
#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Receives the clips' events: records the frame and argument of each call.
class Cue : public Behaviour {
  public:
    std::vector<std::string> calls;
};

class AnimatorTest : public EngineTest {
  protected:
    AnimatorTest() {
        engine.types().add<Cue>("Cue");
        engine.types().addOperation("Cue", "Mark", [this](Component& c, const std::string& arg) {
            static_cast<Cue&>(c).calls.push_back(arg + "@" + std::to_string(engine.clock().frame));
        });
        engine.types().addOperation("Cue", "Hide", [this](Component& c, const std::string& arg) {
            static_cast<Cue&>(c).calls.push_back("hide@" + std::to_string(engine.clock().frame));
            if (arg == "destroy") c.object().destroy();
            c.object().setActive(false);
        });
        engine.types().addOperation("Cue", "PlayOther", [](Component& c, const std::string& arg) {
            c.object().getComponent<Animator>()->play(arg);
        });
        obj = root("Actor");
        kid = child(*obj, "Kid");
        kid->addComponent<SpriteRenderer>()->size = {1, 1};
        cue = obj->addComponent<Cue>();
        animator = obj->addComponent<Animator>();
    }
    /// Adds the clip written as JSON and plays it; the first update of the next step shows time 0.
    void play(const std::string& json) {
        animator->clips.push_back(AnimationClip::fromJson(Json::parse(json)));
        animator->play(animator->clips.back().name);
    }

    Object* obj;
    Object* kid;
    Cue* cue;
    Animator* animator;
};

// One second long tracks on the child; 30 frames after the first update is half-way.
TEST_F(AnimatorTest, TracksInterpolateLinearlyBetweenKeys) {
    const struct {
        const char* property;
        const char* keys;
        std::function<Vec2(Object&)> read;
        Vec2 start, half, end;
    } cases[] = {
        {"position",
         "[[0, 0, 10], [1, 100, -10]]",
         [](Object& o) {
             return Vec2{o.transform().position.x, o.transform().position.y};
         },
         {0, 10},
         {50, 0},
         {100, -10}},
        {"alpha",
         "[[0, 1], [1, 0]]",
         [](Object& o) {
             return Vec2{o.getComponent<SpriteRenderer>()->color.a, 0};
         },
         {1, 0},
         {0.5f, 0},
         {0, 0}},
        {"scale",
         "[[0, 1, 1], [1, 3, 0]]",
         [](Object& o) { return o.transform().scale; },
         {1, 1},
         {2, 0.5f},
         {3, 0}},
        {"rotation",
         "[[0, 0], [0.5, 90], [1, 0]]",
         [](Object& o) {
             return Vec2{o.transform().rotation, 0};
         },
         {0, 0},
         {90, 0},
         {0, 0}},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.property);
        animator->clips.clear();
        play(std::string(R"({"name": "c", "tracks": [{"path": "Kid", "property": ")") + k.property +
             R"(", "keys": )" + k.keys + "}]}");
        engine.step();
        EXPECT_NEAR(k.read(*kid).x, k.start.x, 1e-4);
        EXPECT_NEAR(k.read(*kid).y, k.start.y, 1e-4);
        engine.runFrames(15);
        const Vec2 quarter = k.read(*kid);
        EXPECT_NEAR(quarter.x, (k.start.x + k.half.x) / 2, 1e-3);
        EXPECT_NEAR(quarter.y, (k.start.y + k.half.y) / 2, 1e-3);
        engine.runFrames(15);
        EXPECT_NEAR(k.read(*kid).x, k.half.x, 1e-3);
        EXPECT_NEAR(k.read(*kid).y, k.half.y, 1e-3);
        engine.runFrames(30);
        EXPECT_EQ(k.read(*kid).x, k.end.x) << "the last key is met exactly";
        EXPECT_EQ(k.read(*kid).y, k.end.y);
        EXPECT_FALSE(animator->isPlaying());
    }
}

TEST_F(AnimatorTest, PlayShowsTheFirstKeyAtOnce) {
    play(R"({"name": "c", "tracks": [{"path": "Kid", "keys": [[0, 5, 6], [1, 0, 0]]}]})");
    EXPECT_EQ(kid->transform().position.x, 5);
    EXPECT_EQ(kid->transform().position.y, 6);
}

TEST_F(AnimatorTest, AnActiveTrackSwitchesAtItsKey) {
    play(
        R"({"name": "c", "tracks": [{"path": "Kid", "property": "active", "keys": [[0, 1], [0.5, 0], [1, 1]]}]})");
    std::vector<int64_t> switches;
    bool was = true;
    for (int i = 0; i < 70; ++i) {
        engine.step();
        if (kid->activeSelf() != was) {
            was = kid->activeSelf();
            switches.push_back(engine.clock().frame);
        }
    }
    // Time 0 is shown in frame 1, so time t in frame 1 + 60 t.
    EXPECT_THAT(switches, ElementsAre(31, 61));
}

TEST_F(AnimatorTest, EventsFireExactlyOnceAtTheirTimesStartingWithTimeZero) {
    play(R"({"name": "c", "length": 1, "events": [
        {"time": 0, "op": "Cue.Mark:zero"}, {"time": 0.25, "op": "Cue.Mark:quarter"},
        {"time": 0.5, "op": "Cue.Mark:half"}, {"time": 0.5, "op": "Cue.Mark:half-again"},
        {"time": 1, "op": "Cue.Mark:end"}]})");
    engine.runFrames(100);
    EXPECT_THAT(cue->calls,
                ElementsAre("zero@1", "quarter@16", "half@31", "half-again@31", "end@61"));
    EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, ALoopingClipWrapsAndRepeatsItsEvents) {
    play(R"({"name": "c", "length": 0.5, "loop": true,
        "tracks": [{"path": "Kid", "keys": [[0, 0, 0], [0.5, 30, 0]]}],
        "events": [{"time": 0, "op": "Cue.Mark:start"}, {"time": 0.25, "op": "Cue.Mark:mid"}]})");
    engine.runFrames(75);
    EXPECT_THAT(cue->calls, ElementsAre("start@1", "mid@16", "start@31", "mid@46", "start@61"));
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_LT(animator->time(), 0.5f);
    EXPECT_NEAR(kid->transform().position.x, 14 * 30.f / 30, 1e-3);
}

TEST_F(AnimatorTest, AnEventThatDeactivatesOrDestroysTheAnimatorsObjectStopsFurtherEvents) {
    for (const std::string how : {"deactivate", "destroy"}) {
        SCOPED_TRACE(how);
        Object* actor = root("Actor-" + how);
        const Object::Ptr keep = actor->shared_from_this();  // to read its calls after a destroy
        Cue* c = actor->addComponent<Cue>();
        auto* an = actor->addComponent<Animator>();
        an->clips.push_back(AnimationClip::fromJson(Json::parse(R"({"name": "c", "events": [
            {"time": 0.5, "op": "Cue.Mark:before"}, {"time": 0.5, "op": "Cue.Hide:)" +
                                                                how + R"("},
            {"time": 0.5, "op": "Cue.Mark:same-time"}, {"time": 0.6, "op": "Cue.Mark:later"}]})")));
        an->play("c");
        const std::string at = "@" + std::to_string(engine.clock().frame + 31);
        engine.runFrames(60);
        EXPECT_THAT(c->calls, ElementsAre("before" + at, "hide" + at));
        actor->destroy();
        engine.step();
        EXPECT_EQ(actor->parent(), nullptr);
    }
}

TEST_F(AnimatorTest, AnEventAtTheLoopPointThatDeactivatesStopsTheWrappedEvents) {
    play(R"({"name": "c", "length": 0.5, "loop": true, "events": [
        {"time": 0, "op": "Cue.Mark:start"}, {"time": 0.5, "op": "Cue.Hide"}]})");
    engine.runFrames(60);
    EXPECT_THAT(cue->calls, ElementsAre("start@1", "hide@31"));
    EXPECT_FALSE(obj->activeSelf());
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherClipStopsTheOldClipsEvents) {
    animator->clips.push_back(AnimationClip::fromJson(
        Json::parse(R"({"name": "next", "events": [{"time": 0, "op": "Cue.Mark:next"}]})")));
    play(R"({"name": "first", "events": [{"time": 0.1, "op": "Cue.PlayOther:next"},
        {"time": 0.1, "op": "Cue.Mark:old"}]})");
    engine.runFrames(20);
    EXPECT_THAT(cue->calls, ElementsAre("next@8"));
    EXPECT_EQ(animator->currentClip(), "");
}

TEST_F(AnimatorTest, AutoPlayStartsTheClipEachTimeTheObjectBecomesActive) {
    Object* actor = root("Auto");
    Cue* c = actor->addComponent<Cue>();
    actor->setActive(false);
    auto* an = actor->addComponent<Animator>();
    an->clips.push_back(AnimationClip::fromJson(
        Json::parse(R"({"name": "intro", "events": [{"time": 0, "op": "Cue.Mark:intro"}]})")));
    an->autoPlay = "intro";
    actor->setActive(true);
    engine.runFrames(3);
    actor->setActive(false);
    actor->setActive(true);
    engine.runFrames(3);
    EXPECT_THAT(c->calls, ElementsAre("intro@1", "intro@4"));
}

TEST_F(AnimatorTest, ReplacingTheClipsWhilePlayingStopsSafely) {
    play(R"({"name": "c", "length": 1, "loop": true})");
    engine.step();
    animator->clips.clear();
    engine.step();
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_EQ(animator->currentClip(), "");
}

TEST_F(AnimatorTest, PlayingAnUnknownClipWarnsAndPlaysNothing) {
    animator->play("nope");
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_TRUE(engine.log().contains("nope"));
}

TEST_F(AnimatorTest, ClipLengthIsAtLeastItsLastKeyOrEvent) {
    const struct {
        const char* json;
        float length;
    } cases[] = {
        {R"({"tracks": [{"keys": [[2, 0], [0.5, 1]]}]})", 2},
        {R"({"length": 3, "tracks": [{"keys": [[1, 0]]}]})", 3},
        {R"({"events": [{"time": 1.5, "op": "Cue.Mark"}]})", 1.5f},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.json);
        EXPECT_EQ(AnimationClip::fromJson(Json::parse(k.json)).length, k.length);
    }
}

TEST_F(AnimatorTest, AMalformedClipIsRejectedWithTheProblem) {
    for (const char* json :
         {R"({"tracks": [{"property": "colour", "keys": []}]})", R"({"tracks": [{"keys": [[0]]}]})",
          R"({"tracks": [{"keys": [5]}]})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(AnimationClip::fromJson(Json::parse(json)), std::runtime_error);
    }
}

}  // namespace
}  // namespace rt::test
