// The hint table: the shipped file, the parser's refusals and the choice of language.
#include <gtest/gtest.h>

#include "core/Initializer.h"
#include "data/HintTable.h"
#include "hints/HintSetting.h"
#include "tests/support/GameHarness.h"

namespace game::test {
namespace {

TEST(HintTable, ShipsEighteenStagesInBothLanguages) {
    GameHarness h;
    HintTable t;
    ASSERT_FALSE(HintTable::Load(h.engine().resources(), t).has_value());
    ASSERT_EQ(t.japanese.size(), 18u);
    ASSERT_EQ(t.overseas.size(), 18u);
    for (int id = 1; id <= 18; ++id) {
        for (const auto* table : {&t.japanese, &t.overseas}) {
            ASSERT_TRUE(table->count(id)) << id;
            const HintSettingBase& r = table->at(id);
            EXPECT_FALSE(r.hintFirst.empty()) << id;
            EXPECT_FALSE(r.hintSecond.empty()) << id;
            EXPECT_FALSE(r.answer.empty()) << id;
        }
    }
    EXPECT_EQ(t.japanese.at(1).hintFirst, "棚の針金を外しましょう");
    EXPECT_EQ(t.japanese.at(18).answer,
              "掲示板に貼られているカレンダーの印が付けられている日付の曜日を確認して、"
              "「五芒星の紙」にかかれている配置でボタンを順番に押していきます。"
              "答えは「上・右・左下・左・右下・左」");
}

// The codes the answers give are the codes the puzzles take.
TEST(HintTable, AnswersGiveThePuzzlesCodes) {
    GameHarness h;
    HintTable t;
    ASSERT_FALSE(HintTable::Load(h.engine().resources(), t).has_value());
    struct Case {
        int stage;
        const char* ja;
        const char* en;
    } cases[] = {
        {2, "9・7・3", "9, 7, 3"},
        {4, "白・赤・オレンジ・緑", "white, red, orange, green"},
        {4, "青・白・白・白", "blue, white, white, white"},
        {5, "09:30", "09:30"},
        {7, "緑・黄・紫・黒", "green, yellow, purple, black"},
        {10, "7415369", "7415369"},
        {12, "赤：一番上、青：一番下", "red at the top, blue at the bottom"},
        {16, "右上・下・右・左", "upper right, down, right, left"},
        {18, "上・右・左下・左・右下・左", "top, right, lower left, left, lower right, left"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(t.japanese.at(c.stage).answer.find(c.ja), std::string::npos) << c.stage;
        EXPECT_NE(t.overseas.at(c.stage).answer.find(c.en), std::string::npos) << c.stage;
    }
}

TEST(HintTable, RefusesDamagedTables) {
    const std::string header =
        "id\thintFirst\thintSecond\tanswer\thintFirst_en\thintSecond_en\tanswer_en\n";
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"missing column", "id\thintFirst\n1\ta\n", "no column hintSecond"},
        {"id not a number", header + "x\ta\tb\tc\td\te\tf\n", "is not a stage number"},
        {"id with trailing text", header + "3a\ta\tb\tc\td\te\tf\n", "is not a stage number"},
        {"id zero", header + "0\ta\tb\tc\td\te\tf\n", "is not a stage number"},
        {"twice", header + "1\ta\tb\tc\td\te\tf\n1\ta\tb\tc\td\te\tf\n", "appears twice"},
        {"short row", header + "1\ta\tb\n", "cells"},
    };
    for (const Case& c : cases) {
        HintTable t;
        auto err = HintTable::Parse(c.text, t);
        ASSERT_TRUE(err.has_value()) << c.name;
        EXPECT_NE(err->find(c.error), std::string::npos) << c.name << ": " << *err;
    }
}

TEST(HintSetting, ChoosesTheTableByTheDeviceLanguage) {
    struct Case {
        const char* language;
        bool japanese;
    } cases[] = {{"Japanese", true}, {"English", false}, {"japanese", false}, {"", false}};
    for (const Case& c : cases) {
        GameHarness h;
        Initializer::language = c.language;
        const HintSettingBase r =
            HintSetting::GetHintData(1, h.engine().resources(), h.engine().log());
        EXPECT_EQ(r.hintFirst,
                  c.japanese ? "棚の針金を外しましょう" : "Get the wire off the shelf.")
            << c.language;
    }
}

TEST(HintSetting, AMissingRecordNeverStopsTheScene) {
    GameHarness h;
    Initializer::language = "English";
    HintSetting::GetHintData(1, h.engine().resources(), h.engine().log());  // loads the tables
    HintSetting::hintSetting_Overseas.erase(5);
    EXPECT_EQ(HintSetting::GetHintData(5, h.engine().resources(), h.engine().log()).hintFirst,
              HintSetting::hintSetting.at(5).hintFirst)
        << "the other language stands in";
    const HintSettingBase none =
        HintSetting::GetHintData(19, h.engine().resources(), h.engine().log());
    EXPECT_TRUE(none.hintFirst.empty() && none.hintSecond.empty() && none.answer.empty());
    EXPECT_TRUE(h.Logged("hint not found: 19"));
}

}  // namespace
}  // namespace game::test
