/*
 * Boots the game scene on several phone and tablet screens and checks the layout by comparing
 * rectangles in world units. Each shape gives a screen size and a safe area in pixels; both go
 * into the harness platform before the boot, and the engine's screen fit then converts the safe
 * area to world units. WorldBounds measures the controls, Inside holds them to the safe area, and
 * Overlap keeps the header, the top bar and the bag off the room. Both comparisons allow half a
 * unit of slack.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Engine.h"
#include "runtime/Graphic.h"
#include "runtime/PointerSystem.h"
#include "runtime/ScreenFit.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

/// The world rectangle an object covers: its hit area, else its picture.
std::optional<rt::Rect> WorldBounds(const rt::Object& o) {
    if (auto r = rt::PointerSystem::worldHitRect(o)) return r;
    auto* g = o.getComponent<rt::Graphic>();
    if (!g) return std::nullopt;
    const rt::Vec2 s = g->nativeSize();
    const rt::Affine2 m = o.worldMatrix();
    // The picture is centred on the object's origin, so its opposite corners lie half a size away.
    // A mirrored object swaps them: a width of 100 at scale -1 gives a.x = 50 and b.x = -50, and
    // min and abs still yield x = -50, w = 100.
    const rt::Vec2 a = m.apply({-s.x / 2, -s.y / 2}), b = m.apply({s.x / 2, s.y / 2});
    return rt::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                    std::abs(b.y - a.y)};
}

bool Inside(const rt::Rect& inner, const rt::Rect& outer) {
    // Slack for rounding: an edge 0.3 outside still counts as inside, one 0.6 outside does not.
    constexpr float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.w <= outer.x + outer.w + e && inner.y + inner.h <= outer.y + outer.h + e;
}

bool Overlap(const rt::Rect& a, const rt::Rect& b) {
    // Here the slack works the other way: rectangles that touch, or intrude by less than half a
    // unit, do not overlap. With a's right edge at 100.4 and b's left at 100, 100.5 < 100.4 is
    // false.
    constexpr float e = 0.5f;
    return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

struct Shape {
    const char* name;
    rt::Vec2 screen;
    rt::Rect safe;  ///< pixels, origin bottom-left
};

class GameSceneShapes : public testing::TestWithParam<Shape> {};

// The header, the hint button, the bag and its slots, the arrows and the banner spaces stay
// inside the safe area; the header and the bag never cover the room view.
TEST_P(GameSceneShapes, ControlsStayInsideTheSafeArea) {
    const Shape& s = GetParam();
    test::GameHarness h;
    h.platform.screen = s.screen;
    h.platform.safe = s.safe;
    h.engine().prefs().set("TutorialFinish", 1);
    h.AddOverlay();
    h.Boot("GameScene");
    h.Step(3);
    const rt::ScreenFit fit = h.engine().screenFit();
    const rt::Rect safe = fit.toWorld(s.safe);
    std::vector<std::string> names = {"CanvasUI/TopBar", "CanvasUI/Header",
                                      "CanvasUI/Header/HintButton", "CanvasUI/Bag",
                                      "CanvasUI/BottomBar"};
    for (int n = 1; n <= 6; ++n) names.push_back("CanvasUI/Bag/ItemButton" + std::to_string(n));
    for (const char* a : {"LeftButton", "RightButton", "DownButton"})
        names.push_back(std::string("CanvasUI/ArrowButton/") + a);
    for (const std::string& name : names) {
        rt::Object* o = h.engine().world().find(name);
        ASSERT_NE(o, nullptr) << name;
        auto r = WorldBounds(*o);
        ASSERT_TRUE(r.has_value()) << name;
        EXPECT_TRUE(Inside(*r, safe)) << name << " at y " << r->y << "…" << r->y + r->h
                                      << ", safe y " << safe.y << "…" << safe.y + safe.h;
    }
    rt::Object* room = h.engine().world().find("GameManager/Room");
    ASSERT_NE(room, nullptr);
    // An empty container would have the same matrix, so this makes sure a room was really loaded
    // into it.
    ASSERT_FALSE(room->children().empty());
    const rt::Affine2 m = room->worldMatrix();
    // The room view is taken as a 1080-unit square centred on the container's origin.
    const rt::Vec2 a = m.apply({-540, -540}), b = m.apply({540, 540});
    const rt::Rect roomRect{a.x, a.y, b.x - a.x, b.y - a.y};
    // The bounds can be dereferenced without a check because all three names passed the has_value
    // assertion in the loop above.
    for (const char* name : {"CanvasUI/Header", "CanvasUI/Bag", "CanvasUI/TopBar"})
        EXPECT_FALSE(Overlap(*WorldBounds(*h.engine().world().find(name)), roomRect)) << name;
}

// What the safe area leaves out is the screen height minus y and h: TallWithNotch loses 102 pixels
// at the bottom and 2532 - 102 - 2289 = 141 at the top. The lambda turns the shape's name into the
// test's name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Phones, GameSceneShapes,
    testing::Values(Shape{"Tall", {1080, 2340}, {0, 0, 1080, 2340}},
                    Shape{"TallWithNotch", {1170, 2532}, {0, 102, 1170, 2289}},
                    Shape{"TallNotchOnTop", {1170, 2532}, {0, 94, 1170, 2404}},
                    Shape{"SixteenNinths", {1080, 1920}, {0, 0, 1080, 1920}},
                    Shape{"SixteenNinthsWithStatusBar", {1080, 1920}, {0, 0, 1080, 1830}},
                    Shape{"Tablet", {1536, 2048}, {0, 0, 1536, 2048}},
                    Shape{"TabletWithBars", {1668, 2388}, {0, 40, 1668, 2308}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
