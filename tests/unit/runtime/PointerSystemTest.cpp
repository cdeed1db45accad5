// Pointer events: one hit test per input, topmost drawn object first.
#include "runtime/PointerSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/BoxCollider.h"
#include "runtime/Button.h"
#include "runtime/PointerHandler.h"
#include "runtime/SpriteRenderer.h"
#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records pointer events as "tag:event" strings so that tests can compare exact sequences. The
// fixture below places colliders carrying probes in a scene, queues input on the engine and lets a
// step deliver it; the probes then append to one shared log. Some tests skip the queue and ask the
// hit test directly which object lies at a point. Optional callbacks let a probe change the scene
// in the middle of an event, which is how destruction during delivery is tested.
class Probe : public Component, public PointerHandler {
  public:
    Probe(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
    std::function<void()> onClickDo, onEnterDo;
    void onPointerDown(const PointerEvent&) override { log_.push_back(tag_ + ":down"); }
    void onPointerUp(const PointerEvent&) override { log_.push_back(tag_ + ":up"); }
    void onPointerClick(const PointerEvent&) override {
        // Logged before the callback runs, since the callback may destroy or detach this probe's
        // object.
        log_.push_back(tag_ + ":click");
        if (onClickDo) onClickDo();
    }
    void onPointerEnter(const PointerEvent&) override {
        log_.push_back(tag_ + ":enter");
        if (onEnterDo) onEnterDo();
    }
    void onPointerExit(const PointerEvent&) override { log_.push_back(tag_ + ":exit"); }

  private:
    std::vector<std::string>& log_;
    std::string tag_;
};

class Pointer : public EngineTest {
  protected:
    /// An object with a `w` x `h` collider at (x, y) under `parent` and a probe called `tag`.
    Object* target(Object& parent, const std::string& tag, float x, float y, float w = 100,
                   float h = 100) {
        Object* o = child(parent, tag);
        // The position is in the parent's units and marks the collider's centre: a default 100 x
        // 100 target at 0 spans -50 to 50.
        o->transform().position = {x, y, 0};
        o->addComponent<BoxCollider>()->size = {w, h};
        probes[tag] = o->addComponent<Probe>(log, tag);
        return o;
    }
    // Only queues the event, for pointer 0; nothing is delivered until the engine steps.
    void input(PointerInput::Type type, float x, float y) { engine.pushPointer({type, {x, y}, 0}); }
    void tap(float x, float y) {
        input(PointerInput::Down, x, y);
        input(PointerInput::Up, x, y);
        engine.step();
    }
    /// Only the down / up / click events (enter and exit left out).
    std::vector<std::string> presses() const {
        std::vector<std::string> out;
        for (auto& s : log) {
            if (s.find(":enter") == std::string::npos && s.find(":exit") == std::string::npos)
                out.push_back(s);
        }
        return out;
    }
    // Answers at once from the current tree, without needing a step.
    Object* hit(float x, float y) { return PointerSystem::hitTest({x, y}, engine.world()); }

    // Another name for the base fixture's list, so whatever writes to hooks shows up here too.
    std::vector<std::string>& log = hooks;
    std::map<std::string, Probe*> probes;
};

TEST_F(Pointer, ALaterSiblingIsHitBeforeAnEarlierOne) {
    Object* layer = root("Layer");
    target(*layer, "first", 0, 0);
    Object* second = target(*layer, "second", 50, 0);
    // At x = 25 the two overlap: first spans -50 to 50 and second 0 to 100.
    EXPECT_EQ(hit(25, 0), second);
    tap(25, 0);
    EXPECT_THAT(presses(), ElementsAre("second:down", "second:up", "second:click"));
}

TEST_F(Pointer, AChildIsHitBeforeItsParent) {
    Object* layer = root("Layer");
    Object* parent = target(*layer, "parent", 0, 0, 400, 400);
    Object* kid = target(*parent, "kid", 0, 0);
    target(*layer, "beside", 1000, 0);  // a later sibling elsewhere changes nothing
    EXPECT_EQ(hit(10, 10), kid);
    // The point (150, 150) is outside the kid, which reaches 50, but inside the parent, which
    // reaches 200.
    EXPECT_EQ(hit(150, 150), parent);
}

TEST_F(Pointer, AHigherRootSortOrderIsHitFirstWhateverTheOrderOfTheRoots) {
    Object* top = root("Top");
    top->setSortOrder(10);
    Object* bottom = root("Bottom");
    Object* over = target(*top, "over", 0, 0);
    target(*bottom, "under", 0, 0);
    EXPECT_EQ(hit(0, 0), over);
    // 11 now beats Top's 10, so a changed sort order must count in the very next hit test.
    bottom->setSortOrder(11);
    EXPECT_EQ(hit(0, 0)->name(), "under");
}

// Each case makes the top object of two stacked ones unable to answer; the lower one gets it.
TEST_F(Pointer, OnlyActiveObjectsWithAColliderOrButtonAnswer) {
    const struct {
        const char* name;
        std::function<void(Object& top)> spoil;
    } cases[] = {
        {"inactive itself", [](Object& o) { o.setActive(false); }},
        {"inactive parent", [](Object& o) { o.parent()->setActive(false); }},
        {"collider disabled", [](Object& o) { o.getComponent<BoxCollider>()->setEnabled(false); }},
        {"destroyed this frame", [](Object& o) { o.destroy(); }},
        {"parent destroyed this frame", [](Object& o) { o.parent()->destroy(); }},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        Object* lower = target(*root("Lower"), "lower", 0, 0);
        Object* holder = root("Holder");
        Object* upper = target(*holder, "upper", 0, 0);
        // Proves that the upper object does cover the lower one before it is spoiled; otherwise
        // the check after it would mean nothing.
        EXPECT_EQ(hit(0, 0), upper);
        k.spoil(*upper);
        EXPECT_EQ(hit(0, 0), lower);
        // Both roots go before the next case, and the step completes their removal, so a leftover
        // cannot answer or be found under the same name.
        engine.world().find("Lower")->destroy();
        holder->destroy();
        engine.step();
    }
}

TEST_F(Pointer, AnObjectWithoutColliderOrButtonIsTransparent) {
    Object* lower = target(*root("Lower"), "lower", 0, 0);
    Object* cover = child(*root("Cover"), "Cover");
    cover->addComponent<SpriteRenderer>()->size = {500, 500};
    // Even a handler does not make an object hittable: the probe and the large sprite give it no
    // hit area.
    cover->addComponent<Probe>(log, "cover");
    EXPECT_EQ(hit(0, 0), lower);
}

TEST_F(Pointer, AButtonAnswersOverItsPictureAndRunsItsListeners) {
    Object* b = root("Button");
    b->addComponent<Image>()->size = {200, 80};
    Button* button = b->addComponent<Button>();
    int clicks = 0;
    button->addListener([&] { ++clicks; });
    // The picture is 200 x 80 around the origin, so it reaches 100 sideways and 40 upwards.
    EXPECT_EQ(hit(99, 39), b);
    EXPECT_EQ(hit(101, 0), nullptr);
    tap(0, 0);
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    tap(0, 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, AClickNeedsDownAndUpOnTheSameObjectAndUpGoesToThePressedOne) {
    Object* layer = root("Layer");
    target(*layer, "a", 0, 0);
    target(*layer, "b", 300, 0);
    input(PointerInput::Down, 0, 0);
    // Released over b, but the up still belongs to a, which was pressed; b gets nothing and
    // neither is clicked.
    input(PointerInput::Up, 300, 0);
    engine.step();
    EXPECT_THAT(presses(), ElementsAre("a:down", "a:up"));
    log.clear();
    input(PointerInput::Down, 0, 0);
    input(PointerInput::Up, 900, 900);
    engine.step();
    EXPECT_THAT(presses(), ElementsAre("a:down", "a:up"));
    log.clear();
    input(PointerInput::Up, 0, 0);  // an up without a down
    engine.step();
    EXPECT_THAT(presses(), IsEmpty());
}

TEST_F(Pointer, PointersArePressedSeparately) {
    Object* layer = root("Layer");
    target(*layer, "a", 0, 0);
    target(*layer, "b", 300, 0);
    // The presses overlap in time under ids 1 and 2. With a single remembered press, the second
    // down would replace the first and a would lose its click.
    engine.pushPointer({PointerInput::Down, {0, 0}, 1});
    engine.pushPointer({PointerInput::Down, {300, 0}, 2});
    engine.pushPointer({PointerInput::Up, {0, 0}, 1});
    engine.pushPointer({PointerInput::Up, {300, 0}, 2});
    engine.step();
    EXPECT_THAT(presses(), ElementsAre("a:down", "b:down", "a:up", "a:click", "b:up", "b:click"));
}

TEST_F(Pointer, MovingRaisesEnterAndExit) {
    Object* layer = root("Layer");
    target(*layer, "a", 0, 0);
    target(*layer, "b", 300, 0);
    input(PointerInput::Move, 0, 0);
    // Still inside a, so no second enter is raised.
    input(PointerInput::Move, 10, 10);
    input(PointerInput::Move, 300, 0);
    // Nothing lies here, yet b must still get its exit.
    input(PointerInput::Move, 900, 900);
    engine.step();
    EXPECT_THAT(log, ElementsAre("a:enter", "a:exit", "b:enter", "b:exit"));
}

TEST_F(Pointer, AHoveredObjectThatWasDeactivatedGetsNoExit) {
    Object* a = target(*root("Layer"), "a", 0, 0);
    input(PointerInput::Move, 0, 0);
    engine.step();
    // Deactivated while hovered, so the next move has to drop it silently although the pointer was
    // last over it.
    a->setActive(false);
    input(PointerInput::Move, 1, 1);
    engine.step();
    EXPECT_THAT(log, ElementsAre("a:enter"));
}

// The hit test runs in the collider's own space, so turned and scaled objects hit where drawn.
TEST_F(Pointer, RotatedAndScaledCollidersAreHitInTheirLocalSpace) {
    // Unturned, the bar reaches 100 along and 20 across. At 45 degrees, (60, 60) lies about 85
    // along it and hits, while (60, -60) lies about 85 across it and misses. Turned by 90 with
    // scale 2 it reaches 200 upwards, so (0, 190) hits. A mirrored bar still answers, but one with
    // zero width does not.
    const struct {
        float rotation;
        Vec2 scale;
        Vec2 point;
        bool hits;
    } cases[] = {
        // a 200 x 40 bar at the origin
        {0, {1, 1}, {90, 0}, true},   {0, {1, 1}, {0, 30}, false},
        {90, {1, 1}, {0, 90}, true},  {90, {1, 1}, {90, 0}, false},
        {45, {1, 1}, {60, 60}, true}, {45, {1, 1}, {60, -60}, false},
        {0, {2, 1}, {190, 0}, true},  {0, {2, 1}, {210, 0}, false},
        {0, {1, 3}, {0, 55}, true},   {90, {2, 1}, {0, 190}, true},
        {90, {2, 1}, {30, 0}, false}, {-90, {1, 0.5f}, {5, -90}, true},
        {0, {-1, 1}, {-90, 0}, true}, {0, {0, 1}, {0, 0}, false},
    };
    for (auto& k : cases) {
        SCOPED_TRACE("rotation " + std::to_string(k.rotation) + " scale " +
                     std::to_string(k.scale.x) + "," + std::to_string(k.scale.y) + " at " +
                     std::to_string(k.point.x) + "," + std::to_string(k.point.y));
        Object* bar = target(*root("Layer"), "bar", 0, 0, 200, 40);
        bar->transform().rotation = k.rotation;
        bar->transform().scale = k.scale;
        EXPECT_EQ(hit(k.point.x, k.point.y) == bar, k.hits);
        bar->parent()->destroy();
        engine.step();
    }
}

TEST_F(Pointer, ColliderOffsetAndParentUnitMoveTheHitArea) {
    Object* layer = root("Layer");
    layer->setUnit(100);
    Object* o = target(*layer, "o", 2, 0, 50, 50);  // two units = 200 design pixels right
    // The unit of 100 stretches o's position, not its collider: the offset stays 100 pixels and
    // the size 50. The area is centred on (200, 100) and spans y 75 to 125, so (200, 0) misses.
    o->getComponent<BoxCollider>()->offset = {0, 100};
    EXPECT_EQ(hit(200, 100), o);
    EXPECT_EQ(hit(200, 0), nullptr);
    const auto r = PointerSystem::worldHitRect(*o);
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->center().x, 200, 1e-3);
    EXPECT_NEAR(r->center().y, 100, 1e-3);
}

TEST_F(Pointer, AHandlerThatDestroysItsOwnObjectDuringTheClickIsSafe) {
    Object* layer = root("Layer");
    Object* a = target(*layer, "a", 0, 0);
    Probe* second = a->addComponent<Probe>(log, "a2");
    // The first probe destroys and deactivates the object while its click is being delivered. The
    // second probe on the same object must still get that click, and it then destroys the parent
    // as well.
    probes["a"]->onClickDo = [&] {
        a->destroy();
        a->setActive(false);
    };
    second->onClickDo = [&] { layer->destroy(); };
    tap(0, 0);
    EXPECT_EQ(engine.world().find("Layer"), nullptr);
    tap(0, 0);  // nothing left to hit, nothing remembered from before
    // The last entry is still from the first tap, so the second tap reached no probe.
    EXPECT_EQ(log.back(), "a2:click");
}

TEST_F(Pointer, AHandlerThatDropsTheLastReferenceToItsObjectIsSafe) {
    Object* layer = root("Layer");
    Object* a = target(*layer, "a", 0, 0);
    // The pointer returned by detach is dropped at once, giving up the tree's ownership while the
    // object's own handler is running. The enter comes from the tap's down, without a move before
    // it. Having left the world, the object gets neither that down nor the up.
    probes["a"]->onEnterDo = [&] { a->detach(); };  // the object is freed once its events are done
    tap(0, 0);
    tap(0, 0);
    EXPECT_THAT(log, ElementsAre("a:enter"));
}

}  // namespace
}  // namespace rt::test
