// Easing curves of tweens.
#include "runtime/Easing.h"

#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rt::test {
namespace {

// Checks the easing curves through applyEase(): exact ends, the middle of the symmetric curves,
// small steps in between, and the lookup from names. The tests on end points and continuity loop
// over this list, so a curve absent from it escapes them.
const Ease kAll[] = {Ease::Linear,     Ease::InQuad,  Ease::OutQuad,
                     Ease::InOutQuad,  Ease::InCubic, Ease::OutCubic,
                     Ease::InOutCubic, Ease::OutBack, Ease::InOutSine};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        // Compared without a tolerance, so rounding in a formula may not leave either end slightly
        // off.
        EXPECT_EQ(applyEase(e, 0), 0);
        EXPECT_EQ(applyEase(e, 1), 1);
        EXPECT_EQ(applyEase(e, -0.5f), 0) << "clamped below";
        EXPECT_EQ(applyEase(e, 1.5f), 1) << "clamped above";
    }
}

TEST(Easing, SymmetricCurvesPassTheMiddleAtHalf) {
    for (Ease e : {Ease::Linear, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(applyEase(e, 0.5f), 0.5f, 1e-6);
    }
}

TEST(Easing, CurvesAreContinuousAndOnlyOutBackOvershoots) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        float prev = 0, highest = 0;
        for (int i = 1; i <= 1000; ++i) {
            const float v = applyEase(e, i / 1000.f);
            // The samples lie 0.001 apart, so a change of 0.01 means a slope of 10. A jump between
            // two pieces of a curve would exceed that.
            EXPECT_LT(std::fabs(v - prev), 0.01f) << "at " << i;
            highest = std::max(highest, v);
            prev = v;
        }
        // Works in both directions: OutBack has to rise above 1 and the other curves must not. The
        // extra 0.0001 leaves room for rounding.
        EXPECT_EQ(highest > 1.0001f, e == Ease::OutBack);
    }
}

TEST(Easing, NamesMapToCurvesAndUnknownNamesAreLinear) {
    // The names are case-sensitive: "outquad" does not find OutQuad and falls back to Linear.
    const struct {
        const char* name;
        Ease ease;
    } cases[] = {{"Linear", Ease::Linear},
                 {"InQuad", Ease::InQuad},
                 {"OutQuad", Ease::OutQuad},
                 {"InOutQuad", Ease::InOutQuad},
                 {"InCubic", Ease::InCubic},
                 {"OutCubic", Ease::OutCubic},
                 {"InOutCubic", Ease::InOutCubic},
                 {"OutBack", Ease::OutBack},
                 {"InOutSine", Ease::InOutSine},
                 {"outquad", Ease::Linear},
                 {"", Ease::Linear}};
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(easeFromName(k.name), k.ease);
    }
}

}  // namespace
}  // namespace rt::test
