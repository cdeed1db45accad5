// Value types: colours from text and the 2D affine transform.
#include "runtime/Math.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rt::test {
namespace {

// Pins down the value types with hand-computed numbers: colour parsing, the affine transform and
// the rectangle. The transform tests build a matrix from translation, degrees and scale, then
// check it both against known points and against its own inverse. Tolerances are looser for
// positions than for the matrix's linear part, because coordinates here reach several hundred.
TEST(Color, ParseReadsSixOrEightHexDigits) {
    const struct {
        const char* text;
        Color expected;
    } cases[] = {
        {"#ff0000", {1, 0, 0, 1}},
        {"#00FF00", {0, 1, 0, 1}},
        {"#0000ff80", {0, 0, 1, 128 / 255.f}},
        {"#000000", {0, 0, 0, 1}},
        {"#ffffff00", {1, 1, 1, 0}},
        {"#336699", {0.2f, 0.4f, 0.6f, 1}},
        {"#aBcDeF", {0xab / 255.f, 0xcd / 255.f, 0xef / 255.f, 1}},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.text);
        // Starts at 9, outside the 0 to 1 range, so a component the parser failed to write would
        // show up.
        Color c{9, 9, 9, 9};
        ASSERT_TRUE(Color::parse(k.text, c));
        EXPECT_FLOAT_EQ(c.r, k.expected.r);
        EXPECT_FLOAT_EQ(c.g, k.expected.g);
        EXPECT_FLOAT_EQ(c.b, k.expected.b);
        EXPECT_FLOAT_EQ(c.a, k.expected.a);
    }
}

TEST(Color, ParseRejectsMalformedTextAndLeavesTheColour) {
    // The signed, spaced and 0x texts have the right length or nearly so, and a lenient number
    // reader such as strtol would take them.
    for (const char* text : {"", "#", "ff0000", "#ff00", "#ff0000f", "#ff0000ff0", "#gg0000",
                             "#ff 000", "red", "#-f0000", "#+f0000", "#0x1234", " #ff0000"}) {
        SCOPED_TRACE(text);
        Color c{0.5f, 0.5f, 0.5f, 0.5f};
        EXPECT_FALSE(Color::parse(text, c));
        EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    }
}

TEST(Affine2, InverseUndoesTheTransform) {
    const struct {
        Vec2 t;
        float degrees;
        Vec2 s;
    } cases[] = {{{0, 0}, 0, {1, 1}},          {{100, -50}, 0, {1, 1}},
                 {{0, 0}, 90, {1, 1}},         {{3, 4}, 33, {2, 0.5f}},
                 {{-540, 960}, -170, {-1, 1}}, {{10, 10}, 720, {0.01f, 100}}};
    const Vec2 points[] = {{0, 0}, {1, 0}, {0, 1}, {-123.5f, 77}, {540, -960}};
    for (auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.degrees));
        const Affine2 m = Affine2::trs(k.t, k.degrees, k.s);
        const Affine2 inv = m.inverse();
        for (Vec2 p : points) {
            const Vec2 back = inv.apply(m.apply(p));
            EXPECT_NEAR(back.x, p.x, 1e-2);
            EXPECT_NEAR(back.y, p.y, 1e-2);
        }
        // Both orders are covered: the points above go through m and then inv, while this product
        // applies inv first.
        const Affine2 id = m * inv;
        EXPECT_NEAR(id.a, 1, 1e-4);
        EXPECT_NEAR(id.b, 0, 1e-4);
        EXPECT_NEAR(id.c, 0, 1e-4);
        EXPECT_NEAR(id.d, 1, 1e-4);
        EXPECT_NEAR(id.tx, 0, 1e-2);
        EXPECT_NEAR(id.ty, 0, 1e-2);
    }
}

TEST(Affine2, TrsScalesThenTurnsCounterClockwiseThenMoves) {
    // Traced for (1, 0): scaled to (2, 0), turned to (0, 2), moved to (10, 22). For (0, 1): (0,
    // 3), then (-3, 0), then (7, 20).
    const Affine2 m = Affine2::trs({10, 20}, 90, {2, 3});
    const Vec2 x = m.apply({1, 0});
    const Vec2 y = m.apply({0, 1});
    EXPECT_NEAR(x.x, 10, 1e-4);
    EXPECT_NEAR(x.y, 22, 1e-4);
    EXPECT_NEAR(y.x, 7, 1e-4);
    EXPECT_NEAR(y.y, 20, 1e-4);
}

TEST(Affine2, ADegenerateTransformInvertsToSomewhereFarAway) {
    // An x scale of 0 flattens the plane to a line, so no true inverse exists. The result must
    // still be finite, yet land far outside normal coordinates.
    const Affine2 flat = Affine2::trs({5, 5}, 30, {0, 1});
    const Vec2 p = flat.inverse().apply({5, 5});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_GT(std::fabs(p.x) + std::fabs(p.y), 1e6);
}

TEST(Rect, ContainsItsEdges) {
    // The first two numbers are the lowest corner and the last two the size, so the opposite
    // corner is (10, 5).
    const Rect r{-10, -5, 20, 10};
    EXPECT_TRUE(r.contains({-10, -5}));
    EXPECT_TRUE(r.contains({10, 5}));
    EXPECT_FALSE(r.contains({10.01f, 0}));
    EXPECT_FALSE(r.contains({0, -5.01f}));
    EXPECT_EQ(r.center(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace rt::test
