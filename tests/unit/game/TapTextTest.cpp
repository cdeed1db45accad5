/*
 * Drives the game's text box by id, through ShowTapText and HideTapText or a real tap, and checks
 * the label, the visible objects, the started clips and the popup layer. The box tests run on a
 * fixture that starts the game scene for each test. The table tests boot their own harness, with
 * the tutorial flag set before the scene loads, and check the rows that the box reads. Those rows
 * come in two tables with the same ids, one Japanese and one for other languages.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/TapTextSetting.h"
#include "runtime/Label.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

class TextBox : public GameScene {
  protected:
    void SetUp() override { Start(); }
    std::string Line() { return gm->normalTapTM->text; }
    bool Box() { return Shown("TextArea"); }
    // Looks through the recorded starts for the clip. A match anywhere is enough, so this shows
    // that the clip was started, not when or how often.
    bool Started(const std::string& clip) {
        for (auto& s : h.audio.starts()) {
            if (s.clip == clip) return true;
        }
        return false;
    }
};

// Closing a visible box also empties the popup layer and clears showPopup, so one tap dismisses
// both the line and the item view.
TEST_F(TextBox, TakeTextShowsWithItsSoundAndATapClosesBoxAndPopup) {
    gm->GetItem(2, true);
    gm->ShowTapText("GetItemPliers");
    EXPECT_TRUE(Box());
    EXPECT_TRUE(Shown("NormalText"));
    EXPECT_FALSE(Shown("IconText"));
    EXPECT_EQ(Line(), "ペンチを手に入れた");
    EXPECT_TRUE(Started("item_get"));
    h.Step(30);
    TapUi("TextArea");
    h.Step();
    EXPECT_FALSE(Box());
    EXPECT_EQ(View(gm->popup), nullptr);
    EXPECT_FALSE(UserData::showPopup);
}

// The counterpart of the test above: with no box on screen, HideTapText must not reach the code
// that closes the popup, or a stray call would throw away the tutorial.
TEST_F(TextBox, TapOnAHiddenBoxLeavesThePopupLayerAlone) {
    gm->OpenPopupTutorial();
    gm->HideTapText();
    h.Step();
    EXPECT_NE(View(gm->popup), nullptr);
}

// There is no HideTapText between the two calls, so the second line must take over at once instead
// of waiting for the first to be closed.
TEST_F(TextBox, ANewTextReplacesTheShownOne) {
    gm->ShowTapText("OnClickWindow");
    gm->ShowTapText("QuestFailure");
    EXPECT_EQ(Line(), "ハズレにゃ");
    EXPECT_TRUE(Started("hazure"));
}

TEST_F(TextBox, ChainShowsFollowUpsThenCloses) {
    // A reference to the live table, so the rows added here are the ones ShowTapText finds. The
    // fields are id, room, text, icon, sound and whether a follow-up comes.
    auto& table = gm->tapTextSetting->tapTextSetting;
    table["Story"] = {"Story", 1, "one", "", "", true};
    table["StoryContinuation1"] = {"StoryContinuation1", 1, "two", "", "page", true};
    table["StoryContinuation2"] = {"StoryContinuation2", 1, "three", "", "", false};
    gm->ShowTapText("Story");
    EXPECT_EQ(Line(), "one");
    // Each close looks up the first id plus "Continuation" and a running number: Story,
    // StoryContinuation1, StoryContinuation2. The last row has its flag false, so the third close
    // really closes the box.
    gm->HideTapText();
    EXPECT_EQ(Line(), "two");
    EXPECT_TRUE(Started("page"));
    gm->HideTapText();
    EXPECT_EQ(Line(), "three");
    EXPECT_TRUE(Box());
    gm->HideTapText();
    EXPECT_FALSE(Box());
    // The count must be back at 0, or the next chain would begin at a later follow-up.
    EXPECT_EQ(gm->tapTextCount, 0);
}

TEST_F(TextBox, IconRecordUsesTheIconBox) {
    // A filled icon field is what selects IconText and its own label iconTapTM over NormalText.
    gm->tapTextSetting->tapTextSetting["WithIcon"] = {"WithIcon", 1, "look", "Item_5", "", false};
    gm->ShowTapText("WithIcon");
    EXPECT_TRUE(Shown("IconText"));
    EXPECT_FALSE(Shown("NormalText"));
    EXPECT_EQ(gm->iconTapTM->text, "look");
}

TEST_F(TextBox, MissingIdShowsNothing) {
    for (const char* id : {"NoSuchText", "SynthesisItemIronKey", ""}) {
        gm->ShowTapText(id);
        EXPECT_FALSE(Box()) << id;
        EXPECT_TRUE(h.Logged(std::string("tap text not found: ") + id));
    }
}

TEST_F(TextBox, ClosingADetailClosesTheBox) {
    gm->ShowTapText("OnClickWindow");
    // No detail was opened here, so the state is set by hand before HideDetail is called.
    UserData::isDetail = true;
    gm->HideDetail();
    h.Step(16);
    EXPECT_FALSE(Box());
}

TEST(TapTextTable, EveryRowHasTextInBothLanguages) {
    GameHarness h;
    UserData::SetFlag("TutorialFinish", true);
    h.Boot("GameScene");
    h.Step(3);
    auto* table = h.engine().world().find("TapTextSetting")->getComponent<TapTextSetting>();
    // The game's 89 lines, plus the remarks of things that answer a tap and do nothing else: ids
    // "OnClick…" of our own, any number of them, in any room, without a sound.
    const std::set<std::string> designedOnClick = {"OnClickOfuda",
                                                   "OnClickSolt",
                                                   "OnClickWindow",
                                                   "OnClickWhiteCatR0",
                                                   "OnClickWhiteCatR1",
                                                   "OnClickWhiteCatR3",
                                                   "OnClickWhiteCatR7",
                                                   "OnClickWhiteCatR10Before",
                                                   "OnClickWhiteCatR10After",
                                                   "OnClickClothesRack",
                                                   "OnClickBottleOther"};
    size_t designed = 0;
    for (auto& [id, row] : table->tapTextSetting) {
        // Example: "OnClickWindow" is in the set and "GetItemPliers" lacks the prefix, so both
        // count towards the 89. An "OnClick" id outside the set is a remark and is held to the
        // room and sound rules instead. A new row of another kind makes the count 90 and fails
        // below.
        const bool remark = id.rfind("OnClick", 0) == 0 && !designedOnClick.count(id);
        if (!remark) {
            ++designed;
            continue;
        }
        EXPECT_TRUE(row.roomNumber >= 0 && row.roomNumber <= 11) << id;
        EXPECT_EQ(row.se, "") << id << ": a remark plays no sound";
    }
    EXPECT_EQ(designed, 89u) << "the game's own lines";
    for (auto& [id, row] : table->tapTextSetting) {
        EXPECT_FALSE(row.text.empty()) << id;
        // at() throws when the other table lacks the id, so a row added in Japanese alone fails
        // the test too.
        EXPECT_FALSE(table->tapTextSetting_Overseas.at(id).text.empty()) << id;
        // The three excluded ids begin with "GetItem" but are exempt from the pickup sound and
        // wording.
        if (id.rfind("GetItem", 0) == 0 && id != "GetItemLiquorBefore" &&
            id != "GetItemLiquorAfter" && id != "GetItemButtonGreenAfter") {
            EXPECT_EQ(row.se, "item_get") << id;
            EXPECT_NE(row.text.find("を手に入れた"), std::string::npos) << id;
        }
    }
    // A null text means that only the sound of the row is checked.
    struct Quoted {
        const char* id;
        const char* text;
        const char* se;
    };
    const Quoted quoted[] = {
        {"QuestClear", "正解にゃ", "answer"},
        {"QuestFailure", "ハズレにゃ", "hazure"},
        {"GodShelfQuestClear", "正解にゃ", "special"},
        {"TelQuestClear", "何かが落ちてきた", "answer"},
        {"UseItemSafeKey", "カギが開いた", "key_open"},
        {"Room7ShowGhost", "今のはなんだにゃ！？", "kowai"},
        {"Room7ShowGhostAfter", "こっこわいにゃ～", ""},
        {"OnClickWhiteCatR10Before", "誰もいないにゃ…お昼休みかにゃ？夜だけど", ""},
        {"UseItemLadderBefore", "高くて手が届かない", ""},
        {"GetItemClockNeedleLong", "時計の長針を手に入れた", "item_get"},
        {"GetItemLiquorAfter", nullptr, ""},
        {"BookShelfMove", nullptr, "slide_door"},
        {"UseItemPliers", nullptr, "penchi"}};
    for (auto& q : quoted) {
        const auto& row = table->tapTextSetting.at(q.id);
        if (q.text) {
            EXPECT_EQ(row.text, q.text) << q.id;
        }
        EXPECT_EQ(row.se, q.se) << q.id;
    }
}

TEST(TapTextTable, EnglishDeviceGetsEnglishLines) {
    GameHarness h({}, "English");
    UserData::SetFlag("TutorialFinish", true);
    h.Boot("GameScene");
    h.Step(3);
    GameManager* gm = GameManager::Find(&h.engine());
    gm->ShowTapText("QuestClear");
    EXPECT_EQ(gm->normalTapTM->text, "Correct!");
    bool answer = false;
    // The English line must still start its clip, so the sound may not depend on the Japanese
    // table being in use.
    for (auto& s : h.audio.starts()) answer = answer || s.clip == "answer";
    EXPECT_TRUE(answer);
}

}  // namespace
}  // namespace game::test
