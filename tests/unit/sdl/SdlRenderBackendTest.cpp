// Drawing through the SDL render backend, checked on the pixels of its screenshots.
#include "runtime/backend/sdl/SdlRenderBackend.h"

#include <gtest/gtest.h>

#include "runtime/backend/sdl/SdlContext.h"
#include "tests/unit/sdl/SdlTestSupport.h"

namespace rt::sdl::test {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBar{5, 7, 13};

/// The corners (bottom-left, bottom-right, top-right, top-left) of a `w` x `h` rectangle
/// centred on `centre`, scaled by `scale` and turned `degrees` counter-clockwise.
void quadCorners(Vec2 centre, float w, float h, float degrees, Vec2 out[4], Vec2 scale = {1, 1}) {
    const Affine2 m = Affine2::trs(centre, degrees, scale);
    out[0] = m.apply({-w / 2, -h / 2});
    out[1] = m.apply({w / 2, -h / 2});
    out[2] = m.apply({w / 2, h / 2});
    out[3] = m.apply({-w / 2, h / 2});
}

/// The test picture of side `n`: red top-left, green top-right, blue bottom-left and white
/// bottom-right quadrants, so that every turn and mirror shows.
Rgb quadrantColour(int x, int y, int n) {
    const bool right = x >= n / 2, bottom = y >= n / 2;
    return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
}

struct Probe {
    Vec2 design;
    Rgb expected;
};

struct QuadCase {
    const char* name;
    int picture;  ///< side of the square test picture (see `quadrantPicture`); 0: a fill
    Rect src;
    float degrees;
    Color color;
    std::vector<Probe> probes;
    Vec2 scale{1, 1};

    // A hidden friend, so that GoogleTest finds it and prints the case by its name.
    friend void PrintTo(const QuadCase& c, std::ostream* os) { *os << c.name; }
};

class OffscreenQuad : public ::testing::TestWithParam<QuadCase> {
  protected:
    SdlContext ctx{false, false};
    TempDir dir;
};

TEST_P(OffscreenQuad, ScreenshotShowsTheQuad) {
    const QuadCase& c = GetParam();
    std::string error;
    auto render = SdlRenderBackend::createOffscreen(error);
    ASSERT_TRUE(render) << error;
    int texture = -1;
    if (c.picture > 0) {
        ASSERT_TRUE(writePng(dir.file("quadrants.png"), c.picture, c.picture,
                             [&](int x, int y) { return quadrantColour(x, y, c.picture); }));
        int w = 0, h = 0;
        texture = render->loadTexture(dir.file("quadrants.png"), w, h);
        ASSERT_GE(texture, 0);
        EXPECT_EQ(w, c.picture);
        EXPECT_EQ(h, c.picture);
    }
    Vec2 corners[4];
    quadCorners({0, -300}, 300, 300, c.degrees, corners, c.scale);
    render->beginFrame();
    render->drawQuad(texture, c.src, corners, c.color);
    render->endFrame();
    ASSERT_TRUE(render->saveScreenshot(dir.file("shot.png")));

    const Picture shot(dir.file("shot.png"));
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 1080);
    ASSERT_EQ(shot.height(), 1920);
    for (const Probe& p : c.probes) {
        EXPECT_TRUE(near(shot.atDesign(p.design.x, p.design.y), p.expected))
            << "at design (" << p.design.x << ", " << p.design.y << "): found "
            << shot.atDesign(p.design.x, p.design.y) << ", expected " << p.expected;
    }
}

const Rect kWhole{0, 0, 64, 64};
const Rect kWholeBig{0, 0, 2048, 2048};
constexpr Color kNoTint{1, 1, 1, 1};

/// The quadrants of the drawn 300 x 300 square on the screen, given the picture's colour seen
/// in each: upper-left, upper-right, lower-left, lower-right.
std::vector<Probe> quadrants(Rgb ul, Rgb ur, Rgb ll, Rgb lr, float d = 75) {
    return {{{-d, -300 + d}, ul}, {{d, -300 + d}, ur}, {{-d, -300 - d}, ll}, {{d, -300 - d}, lr}};
}

/// The picture's quadrant centres turned 30 degrees counter-clockwise with it, at `d` from the
/// centre on each axis: top-left, top-right, bottom-left, bottom-right of the picture.
std::vector<Probe> turned30(Rgb tl, Rgb tr, Rgb bl, Rgb br, float d = 75) {
    const float c = 0.8660254f * d, s = 0.5f * d;
    return {{{-c - s, -300 - s + c}, tl},
            {{c - s, -300 + s + c}, tr},
            {{-c + s, -300 - s - c}, bl},
            {{c + s, -300 + s - c}, br}};
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, OffscreenQuad,
    ::testing::Values(
        QuadCase{"solid_fill", 0, {}, 0, {1, 0, 0, 1},
                 {{{0, -300}, kRed}, {{-140, -160}, kRed}, {{0, -100}, kBlack}, {{-200, -300}, kBlack}}},
        QuadCase{"fill_with_half_alpha", 0, {}, 0, {1, 1, 1, 0.5f}, {{{0, -300}, {128, 128, 128}}}},
        // The corners now point up, down, left and right, 212 pixels from the centre.
        QuadCase{"fill_turned_45_degrees", 0, {}, 45, {0, 0, 1, 1},
                 {{{0, -100}, kBlue}, {{140, -160}, kBlack}, {{200, -300}, kBlue}}},
        QuadCase{"fill_covering_the_canvas", 0, {}, 30, {0, 1, 0, 1},
                 {{{-500, 900}, kGreen}, {{500, -900}, kGreen}}, {10, 10}},
        // The test picture: red, green / blue, white quadrants.
        QuadCase{"texture_upright", 64, kWhole, 0, kNoTint, quadrants(kRed, kGreen, kBlue, kWhite)},
        QuadCase{"texture_turned_90_degrees", 64, kWhole, 90, kNoTint, quadrants(kGreen, kWhite, kRed, kBlue)},
        QuadCase{"texture_turned_180_degrees", 64, kWhole, 180, kNoTint, quadrants(kWhite, kBlue, kGreen, kRed)},
        QuadCase{"texture_turned_270_degrees", 64, kWhole, 270, kNoTint, quadrants(kBlue, kRed, kWhite, kGreen)},
        QuadCase{"texture_turned_30_degrees", 64, kWhole, 30, kNoTint, turned30(kRed, kGreen, kBlue, kWhite)},
        QuadCase{"texture_mirrored_upside_down", 64, kWhole, 0, kNoTint,
                 quadrants(kBlue, kWhite, kRed, kGreen), {1, -1}},
        QuadCase{"texture_mirrored_left_right", 64, kWhole, 0, kNoTint,
                 quadrants(kGreen, kRed, kWhite, kBlue), {-1, 1}},
        QuadCase{"texture_mirrored_left_right_and_turned_90_degrees", 64, kWhole, 90, kNoTint,
                 quadrants(kRed, kBlue, kGreen, kWhite), {-1, 1}},
        QuadCase{"texture_mirrored_upside_down_and_turned_90_degrees", 64, kWhole, 90, kNoTint,
                 quadrants(kWhite, kGreen, kBlue, kRed), {1, -1}},
        QuadCase{"source_rectangle_y_down", 64, {0, 32, 64, 32}, 0, kNoTint,
                 {{{-75, -200}, kBlue}, {{75, -400}, kWhite}}},
        QuadCase{"texture_colour_modulation", 64, kWhole, 0, {1, 0.5f, 1, 1},
                 quadrants(kRed, {0, 128, 0}, kBlue, {255, 128, 255})},
        QuadCase{"texture_with_alpha", 64, kWhole, 0, {1, 1, 1, 0.25f},
                 quadrants({64, 0, 0}, {0, 64, 0}, {0, 0, 64}, {64, 64, 64})},
        QuadCase{"turned_texture_with_colour_and_alpha", 64, kWhole, 30, {1, 1, 0, 0.5f},
                 turned30({128, 0, 0}, {0, 128, 0}, kBlack, {128, 128, 0})},
        QuadCase{"invisible_quad", 0, {}, 0, {1, 1, 1, 0}, {{{0, -300}, kBlack}}},
        // Pictures bigger than the canvas, as a backdrop from a large atlas page: 1080 x 1920
        // pixels of the page drawn upright, and the whole 2048 x 2048 page turned.
        QuadCase{"big_texture_part_upright", 2048, {0, 0, 1080, 1920}, 0, kNoTint,
                 {{{0, 600}, kRed}, {{520, 0}, kGreen}, {{0, -900}, kBlue}, {{520, -900}, kWhite}},
                 {3.6f, 6.4f}},
        QuadCase{"big_texture_turned_30_degrees", 2048, kWholeBig, 30, kNoTint,
                 turned30(kRed, kGreen, kBlue, kWhite, 375), {5, 5}},
        QuadCase{"big_texture_turned_90_degrees", 2048, kWholeBig, 90, kNoTint,
                 quadrants(kGreen, kWhite, kRed, kBlue, 375), {5, 5}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(OffscreenBackend, LaterQuadsBlendOverEarlierOnes) {
    SdlContext ctx(false, false);
    TempDir dir;
    std::string error;
    auto render = SdlRenderBackend::createOffscreen(error);
    ASSERT_TRUE(render) << error;
    Vec2 a[4], b[4];
    quadCorners({0, 0}, 400, 400, 0, a);
    quadCorners({100, 0}, 400, 400, 0, b);
    render->beginFrame();
    render->drawQuad(-1, {}, a, {1, 0, 0, 1});
    render->drawQuad(-1, {}, b, {0, 0, 1, 0.5f});
    render->endFrame();
    ASSERT_TRUE(render->saveScreenshot(dir.file("shot.png")));
    const Picture shot(dir.file("shot.png"));
    EXPECT_TRUE(near(shot.atDesign(-150, 0), kRed)) << shot.atDesign(-150, 0);
    EXPECT_TRUE(near(shot.atDesign(0, 0), {128, 0, 128})) << shot.atDesign(0, 0);
    EXPECT_TRUE(near(shot.atDesign(250, 0), {0, 0, 128})) << shot.atDesign(250, 0);
}

TEST(OffscreenBackend, EachFrameStartsBlack) {
    SdlContext ctx(false, false);
    TempDir dir;
    std::string error;
    auto render = SdlRenderBackend::createOffscreen(error);
    ASSERT_TRUE(render) << error;
    Vec2 q[4];
    quadCorners({0, 0}, 400, 400, 0, q);
    render->beginFrame();
    render->drawQuad(-1, {}, q, {1, 1, 1, 1});
    render->endFrame();
    render->beginFrame();
    render->endFrame();
    ASSERT_TRUE(render->saveScreenshot(dir.file("shot.png")));
    EXPECT_EQ(Picture(dir.file("shot.png")).atDesign(0, 0), kBlack);
}

TEST(OffscreenBackend, RefusesMissingFilesAndEarlyScreenshots) {
    SdlContext ctx(false, false);
    TempDir dir;
    std::string error;
    auto render = SdlRenderBackend::createOffscreen(error);
    ASSERT_TRUE(render) << error;
    int w = 7, h = 7;
    EXPECT_EQ(render->loadTexture(dir.file("nowhere.png"), w, h), -1);
    EXPECT_FALSE(render->saveScreenshot(dir.file("early.png")));  // nothing drawn yet
    EXPECT_FALSE(dir.exists("early.png"));
    render->beginFrame();
    render->endFrame();
    EXPECT_FALSE(render->saveScreenshot(dir.file("no-such-folder/shot.png")));
}

TEST(OffscreenBackend, LoadsEachFileOnce) {
    SdlContext ctx(false, false);
    TempDir dir;
    std::string error;
    auto render = SdlRenderBackend::createOffscreen(error);
    ASSERT_TRUE(render) << error;
    ASSERT_TRUE(writePng(dir.file("a.png"), 8, 4, [](int, int) { return kRed; }));
    ASSERT_TRUE(writePng(dir.file("b.png"), 8, 4, [](int, int) { return kBlue; }));
    int w = 0, h = 0;
    const int a = render->loadTexture(dir.file("a.png"), w, h);
    const int b = render->loadTexture(dir.file("b.png"), w, h);
    int w2 = 0, h2 = 0;
    EXPECT_EQ(render->loadTexture(dir.file("a.png"), w2, h2), a);
    EXPECT_EQ(w2, 8);
    EXPECT_EQ(h2, 4);
    EXPECT_NE(a, b);
}

/// A windowed backend (dummy video driver) sized `w` x `h` that has drawn one frame: red over
/// the left half of the canvas and far beyond it, so that only the bars stop it.
class WindowedFrame : public ::testing::Test {
  protected:
    void draw(int w, int h) {
        ASSERT_TRUE(ctx.ok()) << ctx.error();
        std::string error;
        render = SdlRenderBackend::createWindowed("test", w, h, error);
        ASSERT_TRUE(render) << error;
        const Vec2 leftHalf[4] = {{-5000, -5000}, {0, -5000}, {0, 5000}, {-5000, 5000}};
        render->beginFrame();
        render->drawQuad(-1, {}, leftHalf, {1, 0, 0, 1});
        render->endFrame();
    }
    SdlContext ctx{true, false};
    TempDir dir;
    std::unique_ptr<SdlRenderBackend> render;
};

TEST_F(WindowedFrame, ScreenshotIsTheCanvasAtDesignSize) {
    draw(540, 960);
    ASSERT_TRUE(render->saveScreenshot(dir.file("shot.png")));
    const Picture shot(dir.file("shot.png"));
    ASSERT_EQ(shot.width(), 1080);
    ASSERT_EQ(shot.height(), 1920);
    EXPECT_EQ(shot.atDesign(-270, 0), kRed);
    EXPECT_EQ(shot.atDesign(270, 0), kBlack);
    EXPECT_EQ(shot.atDesign(-530, 950), kRed);
}

TEST_F(WindowedFrame, BarsCoverWhatFallsOutsideTheCanvas) {
    draw(1080, 960);  // canvas 540 x 960 in the middle
    // With the dummy video driver (the test main sets it) the software renderer presents into
    // the window's surface.
    const Picture window(SDL_GetWindowSurface(render->window()));
    ASSERT_TRUE(window.ok());
    EXPECT_EQ(window.at(100, 480), kBar);
    EXPECT_EQ(window.at(1000, 480), kBar);
    EXPECT_EQ(window.at(300, 480), kRed);
    EXPECT_EQ(window.at(700, 480), kBlack);

    ASSERT_TRUE(render->saveScreenshot(dir.file("shot.png")));
    const Picture shot(dir.file("shot.png"));
    ASSERT_EQ(shot.width(), 1080);
    EXPECT_EQ(shot.atDesign(-530, 0), kRed);
    EXPECT_EQ(shot.atDesign(530, 0), kBlack);
}

TEST_F(WindowedFrame, ScreenshotShowsTheLatestFinishedFrame) {
    draw(540, 960);
    const Vec2 all[4] = {{-540, -960}, {540, -960}, {540, 960}, {-540, 960}};
    render->beginFrame();
    render->drawQuad(-1, {}, all, {0, 0, 1, 1});
    render->endFrame();
    ASSERT_TRUE(render->saveScreenshot(dir.file("shot.png")));
    EXPECT_EQ(Picture(dir.file("shot.png")).atDesign(270, 0), kBlue);
}

}  // namespace
}  // namespace rt::sdl::test
