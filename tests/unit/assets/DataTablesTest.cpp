// The data tables name only sprites and clips that exist in the built assets.
#include <gtest/gtest.h>

#include "data/TsvTable.h"
#include "runtime/SpriteAtlas.h"
#include "tests/support/GameHarness.h"

namespace game::test {
namespace {

TEST(DataTables, ItemPicturesExist) {
    GameHarness h;
    TsvTable items;
    ASSERT_EQ(TsvTable::Load("data/items.tsv", items), std::nullopt);
    ASSERT_EQ(items.rows().size(), 30u);
    auto atlas = h.engine().resources().atlas("Images/Item_Texture");
    ASSERT_TRUE(atlas);
    for (auto& row : items.rows()) {
        for (const char* column : {"itemImage", "itemGetImage"}) {
            EXPECT_NE(atlas->find(row.at(column)), nullptr)
                << "item " << row.at("itemNumber") << " " << column;
        }
        EXPECT_FALSE(row.at("itemName").empty());
        EXPECT_FALSE(row.at("itemName_en").empty());
    }
}

TEST(DataTables, TapTextSoundsAndIconsExist) {
    GameHarness h;
    TsvTable texts;
    ASSERT_EQ(TsvTable::Load("data/taptexts.tsv", texts), std::nullopt);
    auto icons = h.engine().resources().atlas("Images/Item_Texture");
    for (auto& row : texts.rows()) {
        const std::string& se = row.at("se");
        if (!se.empty()) {
            EXPECT_TRUE(h.engine().resources().clip("Sounds/SE/" + se))
                << row.at("id") << " plays " << se;
        }
        const std::string& icon = row.at("iconImage");
        if (!icon.empty()) {
            EXPECT_NE(icons->find(icon), nullptr) << row.at("id") << " shows " << icon;
        }
    }
}

TEST(DataTables, MalformedRowsAreReportedWithTheirLine) {
    TsvTable t;
    EXPECT_EQ(TsvTable::Parse("a\tb\n1\t2\n", t), std::nullopt);
    ASSERT_EQ(t.rows().size(), 1u);
    EXPECT_EQ(t.rows()[0].at("b"), "2");
    auto err = TsvTable::Parse("a\tb\n1\t2\n3\n", t);
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(err->find("line 3"), std::string::npos) << *err;
    EXPECT_TRUE(TsvTable::Parse("", t).has_value());
    EXPECT_EQ(TsvTable::Parse("id\ttext\nx\tone\\ntwo\n", t), std::nullopt);
    EXPECT_EQ(t.rows()[0].at("text"), "one\ntwo");
}

}  // namespace
}  // namespace game::test
