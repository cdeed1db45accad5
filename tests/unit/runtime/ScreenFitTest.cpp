/*
 * Checks how a screen size and a match value become a scale, a visible world rectangle centred on
 * the origin, and a mapping between pixels and world units. The expected numbers rest on a 1080 x
 * 1920 canvas. Match 0 gives screen width / 1080, match 1 gives height / 1920, and -1 gives the
 * smaller of the two.
 */
#include <gtest/gtest.h>

#include "runtime/ScreenFit.h"

namespace rt {
namespace {

TEST(ScreenFit, MatchChoosesTheAxisThatFills) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
        Vec2 visible;  ///< world size the screen shows
    };
    for (auto c : {Case{{1080, 1920}, 1, 1, {1080, 1920}},
                   Case{{1170, 2532}, 0, 1170.f / 1080, {1080, 2532 * 1080.f / 1170}},
                   Case{{1536, 2048}, 1, 2048.f / 1920, {1536 * 1920.f / 2048, 1920}},
                   Case{{540, 960}, 0, 0.5f, {1080, 1920}},
                   // No canvas has chosen: the whole canvas fits inside.
                   Case{{1536, 2048}, -1, 2048.f / 1920, {1440, 1920}},
                   Case{{1170, 2532}, -1, 1170.f / 1080, {1080, 2532 * 1080.f / 1170}}}) {
        ScreenFit f{c.screen, c.match};
        EXPECT_FLOAT_EQ(f.scale(), c.scale) << c.screen.x << "x" << c.screen.y;
        const Rect v = f.visibleRect();
        EXPECT_NEAR(v.w, c.visible.x, 0.01f);
        EXPECT_NEAR(v.h, c.visible.y, 0.01f);
        EXPECT_NEAR(v.x, -v.w / 2, 0.01f) << "centred";
        EXPECT_NEAR(v.y, -v.h / 2, 0.01f);
    }
}

TEST(ScreenFit, ScreenPixelsAndWorldMapBothWays) {
    const ScreenFit f{{1170, 2532}, 0};
    const Rect whole = f.toWorld({0, 0, 1170, 2532});
    const Rect v = f.visibleRect();
    EXPECT_NEAR(whole.x, v.x, 0.01f);
    EXPECT_NEAR(whole.h, v.h, 0.01f);
    // The bottom 102 pixels (home indicator) are the bottom 94.15 world units.
    const Rect safe = f.toWorld({0, 102, 1170, 2289});
    // Pixel rows count from the bottom edge, so 102 pixels at scale 1170 / 1080 lie 94.15 units
    // above the visible rectangle's own y.
    EXPECT_NEAR(safe.y - v.y, 102 * 1080.f / 1170, 0.01f);
    const Rect back = f.toScreen(safe);
    EXPECT_NEAR(back.x, 0, 0.01f);
    EXPECT_NEAR(back.y, 102, 0.01f);
    EXPECT_NEAR(back.w, 1170, 0.01f);
    EXPECT_NEAR(back.h, 2289, 0.01f);
}

}  // namespace
}  // namespace rt
