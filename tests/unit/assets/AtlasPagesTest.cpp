// The atlas pages the game ships: each is the packed page or a palette version of it that
// cannot be told apart from it once drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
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

// Pages are packed by view: a view (a scene, a folder of templates) draws only from its own
// pages and the shared ones, never from a page another view's sprites were put on.
TEST(AtlasPages, EveryViewDrawsOnlyFromItsOwnPagesAndTheSharedOnes) {
    const fs::path assets = fs::path(MW_TEST_ASSETS);
    const std::regex sprite("\"(Images/[A-Za-z0-9_/-]+)/([A-Za-z0-9_-]+)\"");
    std::map<std::string, nlohmann::json> indexes;
    int checked = 0;
    for (const char* top : {"Prefabs", "Scenes"}) {
        for (auto& e : fs::recursive_directory_iterator(assets / top)) {
            if (e.path().extension() != ".json") continue;
            const fs::path rel = fs::relative(e.path(), assets);
            if (rel == fs::path("Scenes/ContactSheet.json")) continue;  // a page to look at art
            // "Scenes/TitleScene.json" is view TitleScene, "Prefabs/Room3/..." view Room3, and
            // each advertising template ("Prefabs/Ad/AdBanner.json") a view of its own.
            auto part = rel.begin();
            const bool ownView = std::string(top) == "Scenes" || std::next(part, 2) == rel.end() ||
                                 std::next(part)->string() == "Ad";
            const std::string view = ownView ? rel.stem().string() : std::next(part)->string();
            std::ifstream in(e.path());
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            for (std::sregex_iterator m(text.begin(), text.end(), sprite), end; m != end; ++m) {
                const std::string atlasPath = (*m)[1], name = (*m)[2];
                auto [it, fresh] = indexes.try_emplace(atlasPath);
                if (fresh) {
                    std::ifstream idx(assets / (atlasPath + ".atlas.json"));
                    if (idx) idx >> it->second;
                }
                const nlohmann::json& j = it->second;
                if (j.is_null() || !j.contains("views")) continue;
                int page = -1;
                for (const auto& s : j.at("sprites")) {
                    if (s.at("name") == name) page = s.at("page");
                }
                if (page < 0) continue;  // a missing sprite is another test's business
                std::set<int> own, others;
                for (auto v = j["views"].begin(); v != j["views"].end(); ++v) {
                    for (int p : v.value()) (v.key() == view ? own : others).insert(p);
                }
                EXPECT_TRUE(own.count(page) || !others.count(page))
                    << rel << " (view " << view << ") draws " << atlasPath << "/" << name
                    << " from page " << page << ", which belongs to another view";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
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
