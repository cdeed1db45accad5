// The atlas pages the game ships: each is the packed page or a palette version of it that
// cannot be told apart from it once drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/atlas/PagePsnr.h"
#include "tools/atlas/PngImage.h"

namespace {

namespace fs = std::filesystem;

/// PNG colour type from the header (3 = palette, 6 = RGBA).
int ColourType(const fs::path& png) {
    std::ifstream in(png, std::ios::binary);
    char header[26] = {};
    in.read(header, sizeof header);
    return static_cast<unsigned char>(header[25]);
}

TEST(AtlasPages, EveryShippedPageIsWithin45DbOfThePackedOne) {
    const fs::path shipped = fs::path(MW_TEST_ASSETS);
    const fs::path packed = fs::path(MW_ATLAS_MASTERS);
    int pages = 0, palette = 0;
    for (auto& e : fs::recursive_directory_iterator(packed)) {
        const std::string name = e.path().filename().string();
        if (name.size() < 11 || name.compare(name.size() - 11, 11, ".atlas.json") != 0) continue;
        const fs::path rel = fs::relative(e.path(), packed);
        std::ifstream a(e.path()), b(shipped / rel);
        ASSERT_TRUE(b) << "no shipped index for " << rel;
        nlohmann::json ja, jb;
        a >> ja;
        b >> jb;
        EXPECT_EQ(ja, jb) << rel << ": the index is shipped as packed";
        for (const auto& p : ja.at("pages")) {
            const fs::path page = rel.parent_path() / p.get<std::string>();
            SCOPED_TRACE(page.string());
            const auto original = atlas::PngImage::load((packed / page).string());
            const auto ours = atlas::PngImage::load((shipped / page).string());
            EXPECT_GE(atlas::pagePsnr(original, ours), 45.0);
            palette += ColourType(shipped / page) == 3 ? 1 : 0;
            ++pages;
        }
    }
    EXPECT_GT(pages, 0);
    EXPECT_GT(palette, 0) << "no page was made smaller";
}

TEST(AtlasPages, PsnrCountsWhatIsDrawn) {
    atlas::PngImage a(4, 4), b(4, 4);
    EXPECT_TRUE(std::isinf(atlas::pagePsnr(a, b))) << "the same picture";
    // The colour under a fully transparent pixel is never seen.
    b.setPixel(1, 1, 0x00FFFFFF);
    EXPECT_TRUE(std::isinf(atlas::pagePsnr(a, b)));
    // One opaque pixel gone white in sixteen: 255² over 16 × 4 channels, four of them off.
    b.setPixel(1, 1, 0xFFFFFFFF);
    EXPECT_NEAR(atlas::pagePsnr(a, b), 10 * std::log10(16.0), 1e-9);
    EXPECT_THROW(atlas::pagePsnr(a, atlas::PngImage(2, 2)), std::exception);
}

}  // namespace
