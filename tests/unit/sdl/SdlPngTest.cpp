// PNG files through libpng: what is written reads back as the same pixels in any reader, and
// every failure names the file.
#include "runtime/backend/sdl/SdlPng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/unit/sdl/SdlTestSupport.h"

namespace rt::sdl::test {
namespace {

// Writes and reads PNG files and compares them with known pixels, using SDL_image as an
// independent second opinion. A formula gives every pixel its expected colour, so pictures need no
// stored reference. Each test works in its own temporary folder, and the last one checks that
// errors carry the path of the file concerned.
Rgb Pattern(int x, int y) {
    return {(x * 37) % 256, (y * 11) % 256, (x * y) % 256};
}

TEST(SdlPng, AWrittenPictureReadsBackPixelForPixel) {
    TempDir dir;
    // Width and height differ and neither is a power of two, so swapped sides or a wrong row
    // length would show.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 67, 41, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(s);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            // The channels follow different rules, so swapped channels or axes show too: pixel
            // (66, 40) is {138, 184, 80}, from 2442, 440 and 2640 modulo 256.
            const Rgb c = Pattern(x, y);
            // The pitch counts bytes and may include padding, so it is divided by the 4 bytes of a
            // pixel rather than replaced by the width.
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                            static_cast<Uint8>(c.b), 255);
        }
    }
    std::string error;
    ASSERT_TRUE(savePng(s.get(), dir.file("shot.png"), error)) << error;
    Picture other(dir.file("shot.png"));  // SDL_image's reader
    SurfacePtr ours = loadPng(dir.file("shot.png"), error);
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(ours) << error;
    Picture back(ours.get());
    ASSERT_EQ(other.width(), 67);
    ASSERT_EQ(back.height(), 41);
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 67; ++x) {
            ASSERT_EQ(other.at(x, y), Pattern(x, y)) << x << "," << y;
            ASSERT_EQ(back.at(x, y), Pattern(x, y)) << x << "," << y;
        }
}

TEST(SdlPng, ReadsPalettePicturesWithTheirTransparency) {
    TempDir dir;
    // A 2 x 1 palette PNG: an opaque red pixel and a fully transparent one.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8));
    ASSERT_TRUE(s);
    // The second entry has alpha 0, so the transparency lives in the palette and the loader must
    // carry it over to the pixels.
    const SDL_Color colours[2] = {{255, 0, 0, 255}, {0, 0, 0, 0}};
    SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
    static_cast<Uint8*>(s->pixels)[0] = 0;
    static_cast<Uint8*>(s->pixels)[1] = 1;
    ASSERT_EQ(IMG_SavePNG(s.get(), dir.file("p.png").c_str()), 0) << IMG_GetError();
    std::string error;
    SurfacePtr read = loadPng(dir.file("p.png"), error);
    ASSERT_TRUE(read) << error;
    const auto* px = static_cast<const Uint8*>(read->pixels);
    // The loaded picture holds four bytes per pixel, red first and alpha last, so bytes 3 and 7
    // are the alphas of the two pixels.
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[3], 255) << "opaque";
    EXPECT_EQ(px[7], 0) << "transparent";
}

TEST(SdlPng, FailuresNameTheFile) {
    TempDir dir;
    dir.write("text.png", "not a picture");
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    const struct {
        const char* what;
        // Returns true on success; the loads turn their pointer into a bool so that loading and
        // saving share one loop.
        std::function<bool(std::string&)> run;
        std::string file;
    } cases[] = {
        {"missing", [&](std::string& e) { return loadPng(dir.file("none.png"), e) != nullptr; },
         dir.file("none.png")},
        {"not a PNG", [&](std::string& e) { return loadPng(dir.file("text.png"), e) != nullptr; },
         dir.file("text.png")},
        {"no folder", [&](std::string& e) { return savePng(s.get(), dir.file("no/x.png"), e); },
         dir.file("no/x.png")},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(c.run(error));
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
    }
    // The failed save must leave no temporary file behind either.
    EXPECT_FALSE(std::filesystem::exists(dir.file("no/x.png.tmp")));
}

}  // namespace
}  // namespace rt::sdl::test
