// The data tables name only sprites and clips that exist in the built assets.
#include <gtest/gtest.h>

#include "data/TsvTable.h"
#include "runtime/SpriteAtlas.h"
#include "tests/support/GameHarness.h"

namespace game::test {
namespace {

// Checks the item and tap-text tables against the built atlas and sound clips, then feeds the
// parser short hand-written texts to fix what it accepts and how it reports the rest. Load and
// Parse fill the table passed to them and return an empty optional on success or an error text on
// failure, so each test settles that result before it reads rows. The last test covers the
// conversion of single cells to integers.
TEST(DataTables, ItemPicturesExist) {
    GameHarness h;
    TsvTable items;
    ASSERT_EQ(TsvTable::Load("data/items.tsv", items), std::nullopt);
    // The exact count also keeps the loop below from passing on an empty table; adding or removing
    // an item means changing it.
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
        // An empty cell means the text plays no sound, so only filled cells are looked up; the
        // icon column works the same way.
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
    // The doubled backslash puts a backslash and an n into the cell, which the parser turns into a
    // line break; a real one would end the row.
    EXPECT_EQ(TsvTable::Parse("id\ttext\nx\tone\\ntwo\n", t), std::nullopt);
    EXPECT_EQ(t.rows()[0].at("text"), "one\ntwo");
}

TEST(DataTables, DamagedTablesAreRefusedNamingTheLineAndWhatWasExpected) {
    // In BadUtf8 the bytes b, a, d and tab come first, so the cut-off three-byte sequence starts
    // at byte 5, counted from 1. ColumnTwice also lacks "text", yet the repeated name must be
    // reported.
    const struct {
        const char* name;
        std::string text;
        const char* problem;
    } cases[] = {
        {"BadUtf8", "id\ttext\nok\tfine\nbad\t\xE3\x81\n", "line 3 is not UTF-8 (at byte 5)"},
        {"Overlong", "id\ttext\nbad\t\xC0\xAF\n", "line 2 is not UTF-8"},
        {"Surrogate", "id\ttext\nbad\t\xED\xA0\x80\n", "line 2 is not UTF-8"},
        {"BadUtf8Header",
         "i\xFF"
         "d\ttext\n",
         "line 1 is not UTF-8"},
        {"LongLine", "id\ttext\nx\t" + std::string(TsvTable::kMaxLineBytes, 'a') + "\n",
         "line 2 is longer than 4096 bytes"},
        {"ColumnTwice", "id\tid\n", "the header names column \"id\" twice"},
        {"ColumnWithoutName", "id\t\ttext\n", "column 2 of the header has no name"},
        {"RequiredColumnMissing", "id\ttexts\nx\ty\n", "the header has no column \"text\""},
        {"RequiredColumnRenamed", "ID\ttext\n", "the header has no column \"id\""},
        {"RowTooShort", "id\ttext\nx\n", "line 2 has 1 cells, the header 2"},
        {"NoHeader", "\n\n", "no header row"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        TsvTable t;
        const auto err = TsvTable::Parse(k.text, t, {"id", "text"});
        ASSERT_TRUE(err.has_value());
        EXPECT_NE(err->find(k.problem), std::string::npos) << *err;
    }
    TsvTable t;
    ASSERT_EQ(TsvTable::Parse("id\ttext\nx\t猫\n", t, {"id"}), std::nullopt);
    EXPECT_EQ(t.rows()[0].at("nothing"), "") << "an unknown column reads empty, never throws";
    EXPECT_EQ(t.rows()[0].line(), 2);
}

TEST(DataTables, WholeNumbersAreReadOnlyInTheWritersForm) {
    // An empty optional marks a refused text. The lowest int is written as a subtraction because
    // 2147483648 does not fit an int before the minus applies.
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0},
        {"7", 7},
        {"-1", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"+1", {}},
        {" 1", {}},
        {"1 ", {}},
        {"01", {}},
        {"-0", {}},
        {"", {}},
        {"-", {}},
        {"1e3", {}},
        {"0x10", {}},
        {"99999999999", {}},
        {"１", {}},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.text);
        // Comparing optionals keeps a parsed 0 distinct from a refusal.
        EXPECT_EQ(TsvTable::ParseInt(k.text), k.value);
    }
}

}  // namespace
}  // namespace game::test
