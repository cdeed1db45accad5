/*
 * Checks how the game fits different screens: which side the canvas matches, how a panel is
 * anchored and scaled into the device's safe area, and how pinned children follow their panel. The
 * canvas match decides how pixels become world units, so it has to be set before positions or
 * sizes in the world are compared. Screen and safe area come from the harness's platform, which
 * lets each case pose as another device.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CanvasSizeAjust.h"
#include "core/SafeAreaAdjuster.h"
#include "runtime/Graphic.h"
#include "runtime/RectTransform.h"
#include "runtime/ScreenFit.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// The result depends on width divided by height: below the limit it is 0 and the width is matched,
// above it 1 and the height is matched.
TEST(CanvasSizeAjust, MatchesWidthUpToFiftyFiveHundredths) {
    struct Case {
        float w, h, match;
    };
    // For example, 1099 / 2000 = 0.5495 gives 0 and 1536 / 2048 = 0.75 gives 1. An empty 0 x 0
    // screen has no ratio and must give 1.
    for (auto c : {Case{1080, 1920, 1},  // 0.5625: 9:16 fits the height
                   Case{1080, 2160, 0},  // 0.5
                   // 0.55 in single precision is 0.550000011920929, above the limit.
                   Case{1100, 2000, 1}, Case{550, 1000, 1}, Case{1099, 2000, 0}, Case{549, 1000, 0},
                   Case{1101, 2000, 1}, Case{1170, 2532, 0}, Case{1536, 2048, 1},
                   Case{2048, 1536, 1}, Case{720, 1280, 1}, Case{0, 0, 1}}) {
        EXPECT_EQ(CanvasSizeAjust::MatchFor(c.w, c.h), c.match) << c.w << "x" << c.h;
    }
}

TEST(CanvasSizeAjust, SetsTheRunsMatchWhenItsObjectBecomesActive) {
    test::GameHarness h;
    h.platform.screen = {1170, 2532};
    rt::Object* canvas = h.engine().createRoot("Canvas");
    canvas->addComponent<CanvasSizeAjust>();
    // 1170 / 2532 is about 0.46, so the width is matched. No frame has been stepped: adding the
    // component to an active object is enough.
    EXPECT_EQ(h.engine().screenFit().match, 0);
    canvas->setActive(false);
    // Changed while the canvas is inactive, so the new size takes effect only with the activation
    // that follows.
    h.platform.screen = {1536, 2048};
    canvas->setActive(true);
    EXPECT_EQ(h.engine().screenFit().match, 1) << "evaluated again on every activation";
}

// One device: its screen and safe area in pixels, with y counted from the bottom, and the expected
// result. Anchors are the safe area's edges as fractions of the screen; rate is the safe height
// divided by the screen height.
struct SafeCase {
    const char* name;
    rt::Vec2 screen;
    rt::Rect safe;
    bool autoScale;
    rt::Vec2 anchorMin, anchorMax;
    float rate;
};

class SafeArea : public testing::TestWithParam<SafeCase> {};

TEST_P(SafeArea, AnchorsRateScaleAndSizeDelta) {
    const SafeCase& c = GetParam();
    test::GameHarness h;
    h.platform.screen = c.screen;
    h.platform.safe = c.safe;
    // No CanvasSizeAjust exists in this run, so its choice is applied by hand before anything is
    // laid out.
    h.engine().setCanvasMatch(CanvasSizeAjust::MatchFor(c.screen.x, c.screen.y));
    auto panel = rt::Object::create("Panel");
    auto* s = panel->addComponent<SafeAreaAdjuster>();
    // Has to be set before the panel is added, since the results are read straight afterwards with
    // no frame stepped in between.
    s->isAutoScale = c.autoScale;
    h.engine().addRoot(panel);
    rt::RectTransform& r = s->PanelRectTrans();
    EXPECT_NEAR(r.anchorMin.x, c.anchorMin.x, 1e-4);
    EXPECT_NEAR(r.anchorMin.y, c.anchorMin.y, 1e-4);
    EXPECT_NEAR(r.anchorMax.x, c.anchorMax.x, 1e-4);
    EXPECT_NEAR(r.anchorMax.y, c.anchorMax.y, 1e-4);
    EXPECT_NEAR(s->getHeightRate(), c.rate, 1e-4);
    const rt::Rect safeWorld = h.engine().screenFit().toWorld(c.safe);
    // The rate is reported even when scaling is off. TallWithNotchUnscaled expects a rate of 2289
    // / 2532, about 0.904, but a scale of 1 and therefore a size delta of 0.
    const float scale = c.autoScale ? c.rate : 1.f;
    EXPECT_FLOAT_EQ(panel->transform().scale.x, scale);
    EXPECT_FLOAT_EQ(panel->transform().scale.y, scale);
    // Size delta: the share of the measured size the scale takes away.
    EXPECT_NEAR(r.sizeDelta.x, safeWorld.w * (1 - scale), 0.01);
    EXPECT_NEAR(r.sizeDelta.y, safeWorld.h * (1 - scale), 0.01);
    // The panel sits on the safe area's centre and, drawn scaled, stays inside it.
    const rt::Vec2 centre = safeWorld.center();
    EXPECT_NEAR(panel->transform().position.x, centre.x, 0.01);
    EXPECT_NEAR(panel->transform().position.y, centre.y, 0.01);
    // The size is measured before scaling, so it is multiplied by the scale to get what is drawn.
    EXPECT_LE(r.size().y * scale, safeWorld.h + 0.01f);
    EXPECT_LE(r.size().x * scale, safeWorld.w + 0.01f);
}

// The upper anchor comes from the safe area's offset plus its height, as in 80 + 2000 = 2080 of
// 2160. TabletSideInsets loses 40 pixels on each side, 40 + 1456 = 1496 of 1536, but no height, so
// its rate stays 1: only the height counts.
INSTANTIATE_TEST_SUITE_P(
    Devices, SafeArea,
    testing::Values(SafeCase{"NoNotch", {1080, 1920}, {0, 0, 1080, 1920}, true, {0, 0}, {1, 1}, 1},
                    SafeCase{"TwoThousandOfTwentyOneSixty",
                             {1080, 2160},
                             {0, 80, 1080, 2000},
                             true,
                             {0, 80.f / 2160},
                             {1, 2080.f / 2160},
                             2000.f / 2160},
                    SafeCase{"TallWithNotch",
                             {1170, 2532},
                             {0, 102, 1170, 2289},
                             true,
                             {0, 102.f / 2532},
                             {1, 2391.f / 2532},
                             2289.f / 2532},
                    SafeCase{"TallWithNotchUnscaled",
                             {1170, 2532},
                             {0, 102, 1170, 2289},
                             false,
                             {0, 102.f / 2532},
                             {1, 2391.f / 2532},
                             2289.f / 2532},
                    SafeCase{"SixteenNinthsWithStatusBar",
                             {1080, 1920},
                             {0, 0, 1080, 1800},
                             true,
                             {0, 0},
                             {1, 1800.f / 1920},
                             1800.f / 1920},
                    SafeCase{"TabletSideInsets",
                             {1536, 2048},
                             {40, 0, 1456, 2048},
                             true,
                             {40.f / 1536, 0},
                             {1496.f / 1536, 1},
                             1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SafeArea, RateIsClampedToTheScreen) {
    // Needs neither an object nor a run, as the rate is worked out from the two fields set here.
    // 2400 / 1920 = 1.25 is cut to 1, and a negative height gives 0.
    SafeAreaAdjuster s;
    s.screenSize = {1080, 1920};
    s.safeArea = {0, 0, 1080, 2400};
    EXPECT_EQ(s.getHeightRate(), 1);
    s.safeArea = {0, 0, 1080, -10};
    EXPECT_EQ(s.getHeightRate(), 0);
    s.screenSize = {0, 0};
    EXPECT_EQ(s.getHeightRate(), 1) << "no screen: no scaling";
}

TEST(RectTransform, PinnedChildrenFollowTheirPanelsEdges) {
    test::GameHarness h;
    h.platform.screen = {1080, 2340};
    // The origin is the centre of the screen, so the edges lie at x = -540 and 540 and at y =
    // -1170 and 1170.
    h.engine().setCanvasMatch(0);  // visible world: 1080 x 2340
    auto panel = rt::Object::create("Panel");
    auto* pr = panel->addComponent<rt::RectTransform>();
    pr->anchorMin = {0, 0};
    pr->anchorMax = {1, 1};
    auto top = rt::Object::create("Top");
    auto* tr = top->addComponent<rt::RectTransform>();
    // Equal anchors pin the child to one point of the panel, here the middle of its top edge;
    // anchoredPosition is the offset from that point. With y pointing up, -75 is below the edge:
    // 1170 - 75 = 1095.
    tr->anchorMin = tr->anchorMax = {0.5f, 1};
    tr->anchoredPosition = {0, -75};
    auto corner = rt::Object::create("Corner");
    auto* cr = corner->addComponent<rt::RectTransform>();
    cr->anchorMin = cr->anchorMax = {0, 0};
    cr->anchoredPosition = {20, 30};
    panel->addChild(top);
    panel->addChild(corner);
    h.engine().addRoot(panel);
    // No frame is stepped in this test, so the layout is asked for directly before the positions
    // are read.
    rt::RectTransform::layoutTree(*panel);
    EXPECT_FLOAT_EQ(top->transform().position.y, 1170 - 75);
    EXPECT_FLOAT_EQ(corner->transform().position.x, -540 + 20);
    EXPECT_FLOAT_EQ(corner->transform().position.y, -1170 + 30);
}

}  // namespace
}  // namespace game
