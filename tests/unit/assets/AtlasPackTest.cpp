// The atlas packer: layout (no overlaps, padding, page limits), sprite names (clashes, bad
// names) and the written pages and index, read back the way the game reads them.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "runtime/SpriteAtlas.h"
#include "tools/atlas/AtlasBuilder.h"
#include "tools/atlas/AtlasError.h"
#include "tools/atlas/AtlasLayout.h"
#include "tools/atlas/PngImage.h"
#include "tools/atlas/SpriteSet.h"

namespace fs = std::filesystem;

namespace atlas {
namespace {

using Size = Layout::Size;

// Deterministic sizes in [lo, hi] so a failing case can be reproduced.
std::vector<Size> scatter(int count, int lo, int hi, uint32_t seed) {
    std::vector<Size> out;
    for (int i = 0; i < count; ++i) {
        // Unsigned arithmetic wraps, so a seed gives the same sizes on every platform. The lowest
        // bits of such a generator repeat after short periods and are shifted out before the
        // remainder is taken. With lo 8 and hi 300 the remainder runs from 0 to 292, so both ends
        // of the range can occur.
        seed = seed * 1664525u + 1013904223u;
        const int w = lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
        seed = seed * 1664525u + 1013904223u;
        const int h = lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
        out.push_back({w, h});
    }
    return out;
}

std::vector<Size> repeat(int count, Size s) {
    return std::vector<Size>(count, s);
}

// One packing job and the page count it must give. The count is fixed only where it follows from
// the sizes or is part of what is checked; the other cases still go through the geometric checks.
struct LayoutCase {
    const char* label;
    std::vector<Size> sizes;
    int maxPage;
    int padding;
    int expectPages;  // -1: any number
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.label;
}

class AtlasLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

// Checks rules that hold for any valid packing instead of exact positions, so the packer may
// change its strategy without breaking the cases.
TEST_P(AtlasLayoutCases, SpritesLieInsidePagesAndKeepTheirPadding) {
    const LayoutCase& c = GetParam();
    const Layout layout = AtlasLayout::pack(c.sizes, c.maxPage, c.padding);

    // Fatal, because the loops below index `places` by the sprite's position in the input.
    ASSERT_EQ(layout.places.size(), c.sizes.size());
    if (c.expectPages >= 0) {
        EXPECT_EQ(static_cast<int>(layout.pages.size()), c.expectPages);
    }
    for (const Size& p : layout.pages) {
        EXPECT_GT(p.w, 0);
        EXPECT_GT(p.h, 0);
        EXPECT_LE(p.w, c.maxPage);
        EXPECT_LE(p.h, c.maxPage);
    }
    std::vector<int> perPage(layout.pages.size(), 0);
    for (size_t i = 0; i < c.sizes.size(); ++i) {
        const auto& pl = layout.places[i];
        // The page number is used as an index just below, so a bad one has to end the test here.
        ASSERT_GE(pl.page, 0);
        ASSERT_LT(pl.page, static_cast<int>(layout.pages.size()));
        ++perPage[pl.page];
        const Size& page = layout.pages[pl.page];
        EXPECT_GE(pl.x, 0) << "sprite " << i;
        EXPECT_GE(pl.y, 0) << "sprite " << i;
        EXPECT_LE(pl.x + c.sizes[i].w, page.w) << "sprite " << i;
        EXPECT_LE(pl.y + c.sizes[i].h, page.h) << "sprite " << i;
    }
    for (int n : perPage) {
        EXPECT_GT(n, 0) << "an empty page was written";
    }

    // Grown by the padding on every side, no two sprites of a page may overlap: their pixels
    // are at least two paddings apart, room for both edge bands.
    for (size_t i = 0; i < c.sizes.size(); ++i) {
        for (size_t j = i + 1; j < c.sizes.size(); ++j) {
            const auto& a = layout.places[i];
            const auto& b = layout.places[j];
            if (a.page != b.page) continue;
            const int p = c.padding;
            // One of the four directions is enough. In ExactFitAtPageEdges, 62 px squares at x 0
            // and 66 pass, as 0 + 62 + 4 <= 66, and the second ends at 128, the page edge. At x 65
            // the pair would be too close unless it were apart vertically.
            const bool apart =
                a.x + c.sizes[i].w + 2 * p <= b.x || b.x + c.sizes[j].w + 2 * p <= a.x ||
                a.y + c.sizes[i].h + 2 * p <= b.y || b.y + c.sizes[j].h + 2 * p <= a.y;
            EXPECT_TRUE(apart) << "sprites " << i << " and " << j << " are closer than " << 2 * p
                               << " px";
        }
    }
}

// The expected counts follow from the sizes: two 100 px squares need 100 + 4 + 100 = 204 px side
// by side, more than a 128 px page has, so five squares take five pages. A 4096 px sprite fills
// its page with no room for a band. Nothing expects no page at all, so its loops check nothing
// beyond the counts. The labels become part of the test names and therefore must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Packs, AtlasLayoutCases,
    ::testing::Values(
        LayoutCase{"EqualItems", repeat(60, {150, 150}), 4096, 2, 1},
        LayoutCase{"MixedSizes", scatter(200, 8, 300, 7), 4096, 2, 1},
        LayoutCase{"StripsAndSpecks",
                   {{1, 900}, {900, 1}, {3, 3}, {1, 1}, {512, 7}, {7, 512}, {1, 1}},
                   1024,
                   2,
                   1},
        // Pixels may touch the page edge (the band falls off, clamp-to-edge repeats the
        // edge pixel), so four 62 px squares with 2 px padding fill a 128 px page exactly.
        LayoutCase{"ExactFitAtPageEdges", repeat(4, {62, 62}), 128, 2, 1},
        LayoutCase{"OnePerPageWhenNoTwoFit", repeat(5, {100, 100}), 128, 2, 5},
        LayoutCase{"FullPageSprites", repeat(3, {4096, 4096}), 4096, 2, 3},
        LayoutCase{"ManyPagesOfMixedSizes", scatter(120, 20, 200, 99), 512, 2, -1},
        LayoutCase{"NoPadding", scatter(80, 1, 64, 3), 256, 0, -1},
        LayoutCase{"WidePadding", scatter(40, 5, 40, 11), 256, 8, -1},
        LayoutCase{"Nothing", {}, 4096, 2, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AtlasLayout, FillsPagesBeforeOpeningNewOnes) {
    // 1000 squares of 60 px (64 with padding) need exactly 1000 / 64 = 15.6 pages of 512 px
    // when packed without waste; a packer that wastes space opens more.
    const Layout layout = AtlasLayout::pack(repeat(1000, {60, 60}), 512, 2);
    // A page takes 8 x 8 = 64 squares, since eight of them span 8 * 60 + 7 * 4 = 508 px. Fifteen
    // pages hold 960, and the last 40 need a sixteenth.
    EXPECT_EQ(layout.pages.size(), 16u);
}

TEST(AtlasLayout, ThePageIsCroppedToWhatItHolds) {
    const Layout layout = AtlasLayout::pack({{100, 40}}, 4096, 2);
    ASSERT_EQ(layout.pages.size(), 1u);
    // At the origin the near bands fall off the page, so only the far ones add to its size: 100 +
    // 2 by 40 + 2, far below the 4096 px limit.
    EXPECT_EQ(layout.places[0].x, 0);
    EXPECT_EQ(layout.places[0].y, 0);
    // The band on the far sides stays on the page.
    EXPECT_EQ(layout.pages[0].w, 102);
    EXPECT_EQ(layout.pages[0].h, 42);
}

TEST(AtlasLayout, RejectsASpriteLargerThanAPage) {
    // One pixel over the limit is enough to be refused, even beside a sprite that fits; a side of
    // zero is refused as well.
    EXPECT_THROW(AtlasLayout::pack({{10, 10}, {4097, 20}}, 4096, 2), AtlasError);
    EXPECT_THROW(AtlasLayout::pack({{0, 10}}, 4096, 2), AtlasError);
}

// --- sprite names -------------------------------------------------------------------------

TEST(SpriteSet, NamesAreFileNamesWithoutTheExtensionSortedByName) {
    // The order is by character code, not by number: 'G' comes before '_', so ItemGet_3 leads, and
    // '1' before '3' puts Item_10 ahead of Item_3. A name without an extension is kept whole.
    const SpriteSet set({"/a/render/Item_3.png", "Item_10.png", "x/ItemGet_3.png", "plain"});
    std::vector<std::string> names;
    for (const auto& e : set.entries()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ItemGet_3", "Item_10", "Item_3", "plain"}));
    // The entry keeps the path as it was given, folders included, and moves with its name when the
    // list is sorted.
    EXPECT_EQ(set.entries()[2].file, "/a/render/Item_3.png");
}

// A list of files that SpriteSet must refuse, with the pieces of text its message has to contain.
struct NameClash {
    const char* label;
    std::vector<std::string> files;
    std::vector<std::string> mentioned;  // every one must appear in the message
};
void PrintTo(const NameClash& c, std::ostream* os) {
    *os << c.label;
}

class SpriteSetRejects : public ::testing::TestWithParam<NameClash> {};

TEST_P(SpriteSetRejects, WithAMessageNamingTheFiles) {
    const NameClash& c = GetParam();
    try {
        // The constructor itself has to throw. FAIL ends the test if it returns, and an exception
        // of another type is not caught here, so GoogleTest reports it as a failure too.
        SpriteSet set(c.files);
        FAIL() << "accepted a bad set of pictures";
    } catch (const AtlasError& e) {
        const std::string msg = e.what();
        for (const auto& m : c.mentioned) {
            EXPECT_NE(msg.find(m), std::string::npos) << msg;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, SpriteSetRejects,
    ::testing::Values(
        NameClash{"SameNameInTwoFolders",
                  {"one/Item_1.png", "two/Item_2.png", "three/Item_1.png"},
                  {"one/Item_1.png", "three/Item_1.png"}},
        NameClash{
            "SameNameOtherExtension", {"a/Door.png", "b/Door.PNG"}, {"a/Door.png", "b/Door.PNG"}},
        NameClash{"OnlyCaseDiffers",
                  {"a/Door_Open.png", "b/door_open.png"},
                  {"a/Door_Open.png", "b/door_open.png", "case"}},
        NameClash{"DotInName", {"pics/Door.open.png"}, {"pics/Door.open.png", "'.'"}}),
    [](const auto& info) { return std::string(info.param.label); });

// --- written pages and index ----------------------------------------------------------------

class AtlasBuild : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders. Process ids are reused, so whatever an earlier run left under the same
        // name is removed first.
        dir = fs::temp_directory_path() /
              ("mw-atlas-test-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "in");
    }
    void TearDown() override { fs::remove_all(dir); }

    // A picture whose every pixel is different (sprite id, x, y), so a misplaced, flipped or
    // bleeding copy shows.
    std::string picture(const std::string& name, int w, int h, int id) {
        PngImage img(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) img.setPixel(x, y, colour(id, x, y));
        }
        const std::string file = (dir / "in" / (name + ".png")).string();
        img.save(file);
        return file;
    }
    // Packs the picture's id into the low byte, then x, then y, with alpha on top. For id 1 at (2,
    // 3) that is 50, 2, 3 and alpha 0xff, since 2 + 3 is odd. Alpha alternates between opaque and
    // half, so a copy that drops or blends it shows as well.
    static uint32_t colour(int id, int x, int y) {
        const uint32_t alpha = (x + y) % 2 ? 0xff000000u : 0x80000000u;
        return static_cast<uint32_t>(id * 40 + 10) | static_cast<uint32_t>(x & 0xff) << 8 |
               static_cast<uint32_t>(y & 0xff) << 16 | alpha;
    }

    fs::path dir;
};

TEST_F(AtlasBuild, WritesPagesAndAnIndexTheGameReads) {
    struct Pic {
        std::string name;
        int w, h;
    };
    const std::vector<Pic> pics = {{"Item_2", 90, 60}, {"Item_1", 120, 120}, {"Door", 7, 130},
                                   {"Speck", 1, 1},    {"Wide", 140, 3},     {"Item_10", 64, 64}};
    AtlasOptions o;
    for (size_t i = 0; i < pics.size(); ++i) {
        o.pictures.push_back(picture(pics[i].name, pics[i].w, pics[i].h, static_cast<int>(i)));
    }
    fs::create_directories(dir / "out" / "Images");
    o.outBase = (dir / "out" / "Images" / "Item_Texture").string();
    o.atlasPath = "Images/Item_Texture";
    o.density = 2;
    // The six pictures cover 25227 px before any padding and a page has 140 x 140 = 19600, so one
    // page cannot hold them. Wide, at exactly 140 px, still fits; a smaller limit would make the
    // build fail.
    o.maxPage = 140;  // small pages, so the pictures need more than one
    o.padding = 2;
    const auto result = AtlasBuilder::build(o);
    ASSERT_GE(result.pages.size(), 2u);

    const std::string indexFile = o.outBase + ".atlas.json";
    std::ifstream in(indexFile);
    ASSERT_TRUE(in) << indexFile;
    const nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j.at("atlas"), "Images/Item_Texture");
    EXPECT_EQ(j.at("density"), 2);
    ASSERT_EQ(j.at("pages").size(), result.pages.size());
    for (size_t p = 0; p < result.pages.size(); ++p) {
        // The index names pages by bare file name, without the folder, which is why the loading
        // below puts "out/Images" in front.
        EXPECT_EQ(j["pages"][p], "Item_Texture." + std::to_string(p) + ".png");
    }
    ASSERT_EQ(j.at("sprites").size(), pics.size());
    std::vector<std::string> names;
    for (const auto& s : j["sprites"]) names.push_back(s.at("name"));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    std::vector<PngImage> pages;
    for (const auto& p : j["pages"]) {
        pages.push_back(PngImage::load((dir / "out" / "Images" / p.get<std::string>()).string()));
    }
    for (const auto& s : j["sprites"]) {
        const auto it = std::find_if(pics.begin(), pics.end(),
                                     [&](const Pic& p) { return p.name == s["name"]; });
        ASSERT_NE(it, pics.end());
        // The position in `pics` is the id the picture was painted with, so the expected colours
        // can be computed again without reading the source file.
        const int id = static_cast<int>(it - pics.begin());
        const int x = s["x"], y = s["y"], w = s["w"], h = s["h"];
        EXPECT_EQ(w, it->w);
        EXPECT_EQ(h, it->h);
        const PngImage& page = pages.at(s["page"].get<size_t>());
        // A rectangle reaching past the page ends the test here, before its pixels are compared.
        ASSERT_LE(x + w, page.width());
        ASSERT_LE(y + h, page.height());
        // The picture itself, then the padding band: each band pixel repeats the nearest edge
        // pixel of the picture, as far as the page reaches.
        for (int py = std::max(0, y - o.padding); py < std::min(page.height(), y + h + o.padding);
             ++py) {
            for (int px = std::max(0, x - o.padding);
                 px < std::min(page.width(), x + w + o.padding); ++px) {
                // Clamping maps a band pixel to the nearest edge pixel. For a picture 7 px wide at
                // x 10, page pixel 8 gives -2 and so column 0, and page pixel 18 gives 8 and so
                // column 6. Inside the picture nothing is clamped.
                const uint32_t want =
                    colour(id, std::clamp(px - x, 0, w - 1), std::clamp(py - y, 0, h - 1));
                // Fatal, so that a shifted picture gives one message and not thousands.
                ASSERT_EQ(page.pixel(px, py), want)
                    << it->name << " at page pixel " << px << "," << py;
            }
        }
    }

    // The runtime's own reader agrees: sizes in design pixels are pixels over density.
    rt::SpriteAtlas atlas("Images/Item_Texture", indexFile, j);
    for (const auto& s : j["sprites"]) {
        const rt::Sprite* sp = atlas.find(s["name"].get<std::string>());
        ASSERT_NE(sp, nullptr) << s["name"];
        EXPECT_EQ(sp->page, s["page"].get<int>());
        // The source position stays in page pixels; only the size is divided by the density of 2.
        // Item_2, 90 x 60 on the page, is 45 x 30 to the game.
        EXPECT_FLOAT_EQ(sp->src.x, s["x"].get<float>());
        EXPECT_FLOAT_EQ(sp->src.y, s["y"].get<float>());
        EXPECT_FLOAT_EQ(sp->size.x, s["w"].get<float>() / 2);
        EXPECT_FLOAT_EQ(sp->size.y, s["h"].get<float>() / 2);
    }
}

TEST_F(AtlasBuild, ARebuildWithFewerPagesRemovesTheOldOnes) {
    AtlasOptions o;
    o.outBase = (dir / "A").string();
    o.atlasPath = "A";
    // Two 60 px pictures need 60 + 4 + 60 = 124 px, so on 64 px pages each gets its own.
    o.maxPage = 64;
    for (int i = 0; i < 3; ++i) o.pictures.push_back(picture("P" + std::to_string(i), 60, 60, i));
    ASSERT_EQ(AtlasBuilder::build(o).pages.size(), 3u);
    // Only P0 is left. The second build writes to the same base name, so pages 1 and 2 of the
    // first would stay behind unless the builder deletes them.
    o.pictures.resize(1);
    ASSERT_EQ(AtlasBuilder::build(o).pages.size(), 1u);
    EXPECT_TRUE(fs::exists(dir / "A.0.png"));
    EXPECT_FALSE(fs::exists(dir / "A.1.png"));
    EXPECT_FALSE(fs::exists(dir / "A.2.png"));
}

TEST_F(AtlasBuild, EachViewsSpritesGetPagesOfTheirOwn) {
    AtlasOptions o;
    o.outBase = (dir / "Rooms").string();
    o.atlasPath = "Images/Rooms";
    // Pictures of 100 x 60 cannot lie side by side in 128 px, but two stack, as 60 + 4 + 60 = 124.
    // A page therefore holds two, and Room3's third picture opens another.
    o.maxPage = 128;  // Room3's three pictures need two pages
    const std::vector<std::pair<std::string, std::string>> pics = {
        {"Room3_Bg", "Room3"},    {"Room3_Door", "Room3"}, {"Room3_Locker", "Room3"},
        {"Room4_Bg", "Room4"},    {"Shared_Arrow", ""},    {"Unlisted", "-"},
        {"Room4_Shelf", "Room4"}, {"Title_Logo", "Title"}, {"Both_Sign", "Room3+Room4"}};
    for (size_t i = 0; i < pics.size(); ++i) {
        o.pictures.push_back(picture(pics[i].first, 100, 60, static_cast<int>(i)));
        // "-" stands for a picture missing from the views list, while an empty view is listed but
        // names none. Both must end up among the shared sprites.
        if (pics[i].second != "-") o.views[pics[i].first] = pics[i].second;
    }
    AtlasBuilder::build(o);
    const std::string indexFile = o.outBase + ".atlas.json";
    const nlohmann::json j = nlohmann::json::parse(std::ifstream(indexFile));
    const rt::SpriteAtlas atlas("Images/Rooms", indexFile, j);

    // Every page holds the sprites of one view only (or of one set of views, or only shared
    // ones), and the index lists exactly the pages of each view's sprites, a set's pages under
    // each view of the set.
    std::map<int, std::set<std::string>> viewsOnPage;
    std::map<std::string, std::set<int>> pagesOfView;
    for (const auto& [name, view] : pics) {
        const rt::Sprite* sp = atlas.find(name);
        ASSERT_NE(sp, nullptr) << name;
        const std::string v = view == "-" ? "" : view;
        // The set "Room3+Room4" counts as a group of its own here, so its page may not hold
        // sprites of either room alone, yet it is expected in the lists of both rooms.
        viewsOnPage[sp->page].insert(v);
        if (v == "Room3+Room4") {
            pagesOfView["Room3"].insert(sp->page);
            pagesOfView["Room4"].insert(sp->page);
        } else if (!v.empty()) {
            pagesOfView[v].insert(sp->page);
        }
    }
    for (const auto& [page, views] : viewsOnPage) EXPECT_EQ(views.size(), 1u) << "page " << page;
    EXPECT_EQ(pagesOfView["Room3"].size(), 3u) << "two of its own, one shared with Room4";
    // One page for its background and shelf, and the one shared with Room3.
    EXPECT_EQ(pagesOfView["Room4"].size(), 2u);
    for (const auto& [view, pages] : pagesOfView) {
        // Shared pages were not added to `pagesOfView`, so a view that also listed them would fail
        // the comparison.
        const std::vector<int>& listed = atlas.pagesOf(view);
        EXPECT_EQ(std::set<int>(listed.begin(), listed.end()), pages) << view;
    }
    EXPECT_TRUE(atlas.pagesOf("Room5").empty());
    // Equal counts mean that each page of the atlas holds at least one of the sprites looked up
    // above.
    EXPECT_EQ(atlas.pageCount(), static_cast<int>(viewsOnPage.size()));

    // A list naming a sprite the atlas has no picture of is stale: the build stops naming it.
    o.views["Room9_Gone"] = "Room9";
    try {
        AtlasBuilder::build(o);
        ADD_FAILURE() << "accepted a views list naming a missing sprite";
    } catch (const AtlasError& e) {
        EXPECT_NE(std::string(e.what()).find("Room9_Gone"), std::string::npos) << e.what();
    }
}

TEST_F(AtlasBuild, FailsNamingTheFileOfABadPicture) {
    const std::string good = picture("Good", 4, 4, 1);
    const std::string broken = (dir / "in" / "Broken.png").string();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the builder reads it.
    std::ofstream(broken) << "this is no PNG";
    const std::string missing = (dir / "in" / "Missing.png").string();
    const std::string huge = picture("Huge", 70, 10, 2);
    struct Case {
        std::string bad;
        int maxPage;
    };
    // Huge is 70 px wide and fails only because its case lowers the page limit to 64. The good
    // picture comes first in each list, so a message that merely named the first file would not
    // pass.
    for (const Case& c : {Case{broken, 4096}, Case{missing, 4096}, Case{huge, 64}}) {
        AtlasOptions o;
        o.outBase = (dir / "out").string();
        o.maxPage = c.maxPage;
        o.pictures = {good, c.bad};
        try {
            AtlasBuilder::build(o);
            ADD_FAILURE() << "accepted " << c.bad;
        } catch (const AtlasError& e) {
            EXPECT_NE(std::string(e.what()).find(c.bad), std::string::npos) << e.what();
        }
        // The cases share one output base, so an index written by any of them would be found here.
        EXPECT_FALSE(fs::exists(dir / "out.atlas.json")) << "an index was written for " << c.bad;
    }
}

}  // namespace
}  // namespace atlas
