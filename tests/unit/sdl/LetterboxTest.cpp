// Fitting the design canvas to windows of any shape, and mapping window pixels back to it.
#include "runtime/backend/sdl/Letterbox.h"

#include <gtest/gtest.h>

#include "runtime/backend/sdl/SdlContext.h"
#include "runtime/backend/sdl/SdlRenderBackend.h"

namespace rt::sdl::test {
namespace {

// Offsets are in output pixels and give the width or height of one bar. Design points have their
// origin in the middle of the 1080 x 1920 canvas with y pointing up, so its top left is (-540,
// 960), while output pixels count from the top left with y pointing down.
struct FitCase {
    const char* name;
    int outW, outH;
    float scale, offsetX, offsetY;
    Vec2 window;  ///< an output pixel...
    Vec2 design;  ///< ...and the design point under it
};

// GoogleTest finds this by its argument type and prints the case's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class LetterboxFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, ScalesUniformlyCentresAndMapsBothWays) {
    const FitCase& c = GetParam();
    const Letterbox box = Letterbox::fit(c.outW, c.outH);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_FLOAT_EQ(box.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(box.offsetY, c.offsetY);
    const Vec2 d = box.toDesign(c.window);
    EXPECT_NEAR(d.x, c.design.x, 1e-3);
    EXPECT_NEAR(d.y, c.design.y, 1e-3);
    const Vec2 back = box.toOutput(c.design);
    EXPECT_NEAR(back.x, c.window.x, 1e-3);
    EXPECT_NEAR(back.y, c.window.y, 1e-3);
}

// The smaller ratio sets the scale. For 1920 x 1080 it is 1080 / 1920 = 0.5625, which makes the
// canvas 607.5 wide and each side bar (1920 - 607.5) / 2 = 656.25. Points on a bar are not
// clamped: pixel 0 in a 2160 wide window maps to (0 - 540) / 1 - 540 = -1080, outside the canvas.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    ::testing::Values(
        FitCase{"canvas_size_top_left", 1080, 1920, 1, 0, 0, {0, 0}, {-540, 960}},
        FitCase{"canvas_size_centre", 1080, 1920, 1, 0, 0, {540, 960}, {0, 0}},
        FitCase{"half_size_portrait", 540, 960, 0.5f, 0, 0, {540, 960}, {540, -960}},
        FitCase{"half_size_inner_point", 540, 960, 0.5f, 0, 0, {135, 240}, {-270, 480}},
        FitCase{"wider_bars_left_right", 2160, 1920, 1, 540, 0, {540, 0}, {-540, 960}},
        FitCase{"wider_right_edge", 2160, 1920, 1, 540, 0, {1620, 1920}, {540, -960}},
        FitCase{"wider_point_on_bar", 2160, 1920, 1, 540, 0, {0, 960}, {-1080, 0}},
        FitCase{"landscape_window", 1920, 1080, 0.5625f, 656.25f, 0, {960, 540}, {0, 0}},
        FitCase{"taller_bars_top_bottom", 1080, 2400, 1, 0, 240, {0, 240}, {-540, 960}},
        FitCase{"taller_bottom_edge", 1080, 2400, 1, 0, 240, {1080, 2160}, {540, -960}},
        FitCase{"taller_half_scale", 540, 1200, 0.5f, 0, 120, {270, 600}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Letterbox, CanvasPixelsCoverTheCanvasOnly) {
    const Rect r = Letterbox::fit(2160, 1920).canvasPixels();
    EXPECT_EQ(r.x, 540);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w, 1080);
    EXPECT_EQ(r.h, 1920);
    const Rect t = Letterbox::fit(1080, 2400).canvasPixels();
    EXPECT_EQ(t.y, 240);
    EXPECT_EQ(t.h, 1920);
}

// A 0 x 0 output gives a scale of 0, which the mapping back to design space must not divide by.
// The result only has to be finite; its value is left open.
TEST(Letterbox, EmptyOutputMapsWithoutDividingByZero) {
    const Letterbox box = Letterbox::fit(0, 0);
    EXPECT_EQ(box.scale, 0);
    const Vec2 d = box.toDesign({10, 10});
    EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
}

TEST(WindowToDesign, FollowsTheWindowThroughResizes) {
    // Declared before the renderer, so it exists when the window is created and is destroyed after
    // it.
    SdlContext ctx(true, false);
    ASSERT_TRUE(ctx.ok()) << ctx.error();
    std::string error;
    auto render = SdlRenderBackend::createWindowed("test", 1080, 960, error);
    ASSERT_TRUE(render) << error;

    // Wider than the canvas: the canvas is 540 x 960 in the middle, bars left and right.
    EXPECT_EQ(render->windowToDesign(270, 0), (Vec2{-540, 960}));
    EXPECT_EQ(render->windowToDesign(540, 480), (Vec2{0, 0}));
    EXPECT_EQ(render->windowToDesign(810, 960), (Vec2{540, -960}));
    // (100 - 270) / 0.5 - 540 = -880, left of the canvas edge at -540.
    EXPECT_LT(render->windowToDesign(100, 480).x, -540);  // on the left bar

    SDL_SetWindowSize(render->window(), 540, 1200);
    SDL_PumpEvents();
    // No event loop runs in the test, so the renderer is told of the new size by hand. At 540 x
    // 1200 the scale stays 0.5, but the bars move to the top and bottom: (1200 - 960) / 2 = 120.
    render->handleResize();
    EXPECT_EQ(render->outputSize(), (Vec2{540, 1200}));
    EXPECT_EQ(render->windowToDesign(0, 120), (Vec2{-540, 960}));
    EXPECT_EQ(render->windowToDesign(270, 600), (Vec2{0, 0}));
}

}  // namespace
}  // namespace rt::sdl::test
