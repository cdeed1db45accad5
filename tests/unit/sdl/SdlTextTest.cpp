// Text through SDL_ttf: measuring, rendering and the cache of rendered lines.
#include <gtest/gtest.h>

#include "runtime/backend/sdl/SdlContext.h"
#include "runtime/backend/sdl/SdlRenderBackend.h"
#include "runtime/backend/sdl/SdlTextCache.h"
#include "tests/unit/sdl/SdlTestSupport.h"

namespace rt::sdl::test {
namespace {

// Loading this face is asserted in both fixtures and in the big-window test, so a machine without
// the file fails these tests rather than skipping them.
const char* const kFont = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";

class Text : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        render = SdlRenderBackend::createOffscreen(error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use render
        // and font without checking them again.
        ASSERT_TRUE(render) << error;
        font = render->loadFont(kFont);
        ASSERT_GE(font, 0);
    }
    // Declared before render so that it is constructed first and destroyed last; the backend lives
    // entirely within the context's lifetime.
    SdlContext ctx{false, false};
    TempDir dir;
    std::unique_ptr<SdlRenderBackend> render;
    int font = -1;
};

TEST_F(Text, WidthGrowsWithEveryCharacter) {
    for (const std::string text : {"Midnight Ward", "真夜中の病棟からの脱出"}) {
        float previous = 0;
        // n counts bytes, not characters. 真 takes three bytes, so n = 1 and n = 2 are skipped and
        // the first prefix measured is n = 3.
        for (std::size_t n = 1; n <= text.size(); ++n) {
            const std::string prefix = text.substr(0, n);
            // Only whole UTF-8 characters (a lead byte follows, or the end).
            if (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) continue;
            const float w = render->measureText(font, 40, prefix);
            EXPECT_GT(w, previous) << "\"" << prefix << "\"";
            previous = w;
        }
    }
}

TEST_F(Text, SizesScaleWithTheFontSize) {
    const float small = render->measureText(font, 30, "あいうえお");
    const float big = render->measureText(font, 60, "あいうえお");
    EXPECT_NEAR(big / small, 2, 0.1);
    // Five kana at size 30 give 5 * 30 = 150; the tolerance is half a character.
    EXPECT_NEAR(small, 150, 15);  // full-width kana are about one em wide
    const float lh = render->lineHeight(font, 40);
    EXPECT_GE(lh, 40);
    EXPECT_LE(lh, 80);
    EXPECT_NEAR(render->lineHeight(font, 80) / lh, 2, 0.1);
}

TEST_F(Text, JapaneseLineRendersVisiblePixelsInItsBox) {
    Rect src;
    Vec2 size;
    const int tex = render->textTexture(font, 60, "真夜中の病棟", src, size);
    ASSERT_GE(tex, 0);
    EXPECT_NEAR(size.x, render->measureText(font, 60, "真夜中の病棟"), 2);
    EXPECT_GT(size.y, 50);
    EXPECT_EQ(src.w, std::round(size.x));  // drawn at design size off-screen

    // Design y grows upwards, so this box is centred on x = 0 and stands on y = 0, which is the
    // lower edge of canvas row 959.
    const Rect box{-size.x / 2, 0, size.x, size.y};
    const Vec2 corners[4] = {{box.x, box.y},
                             {box.x + box.w, box.y},
                             {box.x + box.w, box.y + box.h},
                             {box.x, box.y + box.h}};
    render->beginFrame();
    // The yellow tint keeps red and removes blue, so red can serve as the ink measure while blue
    // must stay 0.
    render->drawQuad(tex, src, corners, {1, 1, 0, 1});
    render->endFrame();
    ASSERT_TRUE(render->saveScreenshot(dir.file("text.png")));
    const Picture shot(dir.file("text.png"));
    int inked = 0, outside = 0, total = 0;
    for (int y = 0; y < static_cast<int>(size.y); ++y) {
        for (int x = 0; x < static_cast<int>(size.x); ++x) {
            // The half-pixel offsets sample pixel centres. With a height of 60, y = 0 reads design
            // y 59.5, canvas row 900, and y = 59 reads row 959.
            const Rgb c = shot.atDesign(box.x + static_cast<float>(x) + 0.5f,
                                        box.y + box.h - static_cast<float>(y) - 0.5f);
            ++total;
            if (c.r > 128) {
                ++inked;
                EXPECT_EQ(c.b, 0) << "the text colour modulates the white glyphs";
            }
        }
    }
    for (int x = 0; x < 1080; ++x) {
        if (shot.at(x, 960 + 40).r != 0) ++outside;  // a row below the line's box
    }
    // An invisible line fails the lower bound of 5 percent, and a solid block instead of glyphs
    // fails the upper bound of 75 percent.
    EXPECT_GT(inked, total / 20);
    EXPECT_LT(inked, total * 3 / 4);
    EXPECT_EQ(outside, 0);
}

TEST_F(Text, SameLineComesFromTheCache) {
    Rect src, src2;
    Vec2 size, size2;
    const int a = render->textTexture(font, 40, "カギ", src, size);
    const int b = render->textTexture(font, 40, "カギ", src2, size2);
    EXPECT_EQ(a, b);
    EXPECT_EQ(size, size2);
    // One size step makes a separate entry, hence two cached lines below. This call overwrites
    // src2 and size2, so the size comparison has to come first.
    EXPECT_NE(render->textTexture(font, 41, "カギ", src2, size2), a);
    EXPECT_EQ(render->cachedTextLines(), 2u);
}

TEST_F(Text, BadFontsAndEmptyLinesGiveNothing) {
    EXPECT_EQ(render->loadFont(dir.file("missing.ttf")), -1);
    // Loading the same path again must return the handle from SetUp, not a new one.
    EXPECT_EQ(render->loadFont(kFont), font);
    Rect src;
    Vec2 size;
    EXPECT_EQ(render->textTexture(-1, 40, "x", src, size), -1);
    EXPECT_EQ(render->textTexture(font + 5, 40, "x", src, size), -1);
    EXPECT_EQ(render->textTexture(font, 40, "", src, size), -1);
    EXPECT_EQ(render->measureText(-1, 40, "x"), 0);
    EXPECT_EQ(render->measureText(font, 40, ""), 0);
    EXPECT_EQ(render->lineHeight(-1, 40), 0);
}

TEST(TextInBigWindow, LinesAreRenderedAtTheOutputScale) {
    SdlContext ctx(true, false);
    ASSERT_TRUE(ctx.ok()) << ctx.error();
    std::string error;
    auto render = SdlRenderBackend::createWindowed("test", 2160, 3840, error);
    ASSERT_TRUE(render) << error;
    const int font = render->loadFont(kFont);
    ASSERT_GE(font, 0);
    Rect src;
    Vec2 size;
    ASSERT_GE(render->textTexture(font, 40, "病棟", src, size), 0);
    EXPECT_NEAR(src.w, 2 * size.x, 2);
    EXPECT_NEAR(src.h, 2 * size.y, 2);
    // The layout width does not depend on the window.
    EXPECT_NEAR(render->measureText(font, 40, "病棟"), size.x, 2);
}

class TextCacheBound : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        render = SdlRenderBackend::createOffscreen(error);
        ASSERT_TRUE(render) << error;
        // Room for three lines, so the fourth distinct text forces an eviction. The cache draws on
        // the backend's renderer and is declared after it, so it is destroyed first.
        cache = std::make_unique<SdlTextCache>(render->renderer(), 3);
        font = cache->loadFont(kFont);
        ASSERT_GE(font, 0);
    }
    // Everything but the text is fixed, so the same text asks for the same entry.
    int line(const std::string& text) {
        Rect src;
        Vec2 size;
        return cache->texture(font, 30, 1, text, src, size);
    }
    bool cached(int id) const {
        int w = 0, h = 0;
        return cache->find(id, w, h) != nullptr;
    }
    SdlContext ctx{false, false};
    std::unique_ptr<SdlRenderBackend> render;
    std::unique_ptr<SdlTextCache> cache;
    int font = -1;
};

TEST_F(TextCacheBound, DropsTheLeastRecentlyUsedLine) {
    // Initialised left to right, which makes a the oldest line until the next call touches it.
    const int a = line("a"), b = line("b"), c = line("c");
    EXPECT_EQ(line("a"), a);  // a is now the most recent
    const int d = line("d");
    EXPECT_EQ(cache->cachedLines(), 3u);
    EXPECT_FALSE(cached(b));
    EXPECT_TRUE(cached(a));
    EXPECT_TRUE(cached(c));
    EXPECT_TRUE(cached(d));
    const int b2 = line("b");  // rendered again, under a new id
    EXPECT_NE(b2, b);
    EXPECT_TRUE(cached(b2));
    // The order before this insertion is c, a, d, so c goes. That holds only if the lookups in
    // cached() leave the order alone: had they refreshed it, a would have been the oldest.
    EXPECT_FALSE(cached(c));
}

}  // namespace
}  // namespace rt::sdl::test
