/*
 * Checks the static UserData flags and numbers against the harness's preference store, from single
 * reads up to saves that outlive the engine. A GameHarness is built before the first UserData call
 * in each test, since the values live in that harness's store. Tests that take a temporary folder
 * build a second harness on the same path to stand for a restart. They call h.Step() before the
 * first harness goes away, because changes reach the file at the end of a frame.
 */
#include "core/UserData.h"

#include <gtest/gtest.h>

#include "tests/support/GameHarness.h"

namespace game {
namespace {

TEST(UserData, FlagsReadSetOnlyForOne) {
    test::GameHarness h;
    EXPECT_FALSE(UserData::GetFlag("NeverWritten"));
    UserData::SetFlag("Door", true);
    EXPECT_TRUE(UserData::GetFlag("Door"));
    EXPECT_EQ(h.engine().prefs().get("Door"), 1) << "the key is the flag's own name";
    UserData::SetFlag("Door", false);
    EXPECT_FALSE(UserData::GetFlag("Door"));
    EXPECT_TRUE(h.engine().prefs().has("Door")) << "clearing keeps the key";
    UserData::SetInt("Odd", 2);
    EXPECT_FALSE(UserData::GetFlag("Odd")) << "a value other than 1 reads as cleared";
}

struct KeyCase {
    const char* name;
    // A call instead of a value, so that one loop can drive setters with different parameters,
    // each with its arguments already bound.
    std::function<void()> write;
    const char* key;
    int value;
};

TEST(UserData, NumberedKeysAndCounters) {
    test::GameHarness h;
    const KeyCase cases[] = {
        {"slot 1", [] { UserData::SetItemNumber(1, 5); }, "Item1", 5},
        {"slot 6", [] { UserData::SetItemNumber(6, 30); }, "Item6", 30},
        {"desk 8", [] { UserData::SetDeskQuestAnswer(8, 3); }, "DeskQuestNumber8", 3},
        {"padlock 1", [] { UserData::SetMedicineBoxKeyQuestAnswer(1, 7); },
         "MedicineBoxKeyQuestNumber1", 7},
        {"right box 4", [] { UserData::SetRightBoxQuestAnswer(4, 2); }, "RightBoxQuestNumber4", 2},
        {"clock 2", [] { UserData::SetClockQuestAnswer(2, 11); }, "ClockQuestNumber2", 11},
        {"mirror 3", [] { UserData::SetMirrorQuestAnswer(3, 1); }, "MirrorQuestNumber3", 1},
        {"safe 4", [] { UserData::SetSafeQuestAnswer(4, 9); }, "SafeQuestNumber4", 9},
        {"play count from fresh", [] { UserData::SetPlayCount(); }, "PlayCount", 1},
        {"no review", [] { UserData::SetGetNoReviewPopup(true); }, "GetNoReviewPopup", 1},
    };
    // The store is not cleared between rows, so the reads after the loop still find slot 1 and
    // desk 8 filled.
    for (auto& c : cases) {
        c.write();
        // No row expects -99, so a setter that wrote under another key shows up here instead of
        // matching a default of 0.
        EXPECT_EQ(h.engine().prefs().get(c.key, -99), c.value) << c.name;
    }
    EXPECT_EQ(UserData::GetItemNumber(1), 5);
    EXPECT_EQ(UserData::GetItemNumber(2), 0) << "an empty slot reads 0";
    EXPECT_EQ(UserData::GetDeskQuestAnswer(8), 3);
    EXPECT_TRUE(UserData::IsGetNoReviewPopup());
    EXPECT_FALSE(h.engine().prefs().has("Item0")) << "there is no slot 0";
}

TEST(UserData, EraseBringsBackEveryDefaultAndSurvivesARestart) {
    test::TempDir dir;
    {
        // Each block destroys its harness at the closing brace, which leaves the next one nothing
        // but the file to start from.
        test::GameHarness h(dir.path());
        UserData::SetFlag("GameStart", true);
        UserData::SetInt("Sound_enable", 0);
        UserData::SetPlayCount();
        UserData::SetInt("PausedCount", 2);
        UserData::SetInt("showHintCount", 3);
        UserData::SetGetNoReviewPopup(true);
        h.Step();
    }
    {
        test::GameHarness h(dir.path());
        EXPECT_TRUE(UserData::GetFlag("GameStart")) << "the store survives a restart";
        UserData::DeleteAll();
        h.Step();
    }
    test::GameHarness h(dir.path());
    EXPECT_FALSE(UserData::GetFlag("GameStart"));
    // With 1 as the fallback, a key still holding the saved 0 would give 0; getting 1 shows that
    // the key is gone.
    EXPECT_EQ(h.engine().prefs().get("Sound_enable", 1), 1);
    EXPECT_EQ(UserData::GetPlayCount(), 0);
    EXPECT_EQ(UserData::GetInt("PausedCount"), 0);
    EXPECT_EQ(UserData::GetInt("showHintCount"), 0);
    EXPECT_FALSE(UserData::IsGetNoReviewPopup());
}

TEST(UserData, OneSaveAtTheEndOfAFrameWithChanges) {
    test::TempDir dir;
    test::GameHarness h(dir.path());
    UserData::SetFlag("A", true);
    UserData::SetFlag("B", true);
    EXPECT_TRUE(h.engine().prefs().dirty());
    h.Step();
    EXPECT_FALSE(h.engine().prefs().dirty());
    // A second store on the same file shares no memory with the first, so A and B can only come
    // from what the step wrote.
    rt::PrefsStore reread(h.engine().prefs().file());
    ASSERT_TRUE(reread.load());
    EXPECT_EQ(reread.get("A"), 1);
    EXPECT_EQ(reread.get("B"), 1);
}

TEST(UserData, DamagedSaveStartsCleanAndIsKeptAside) {
    test::TempDir dir;
    {
        std::FILE* f = std::fopen((dir.path() + "/save.dat").c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("MWSAVE 1\nGameStart\t1\n#end 1 deadbeef\n", f);
        std::fclose(f);
    }
    // Capturing has to begin before the harness is built, because the message about the damage is
    // printed during its construction.
    testing::internal::CaptureStderr();
    test::GameHarness h(dir.path());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("damaged"), std::string::npos) << err;
    EXPECT_FALSE(UserData::GetFlag("GameStart"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/save.dat.damaged-1"));
    UserData::SetFlag("TutorialFinish", true);
    // The new flag makes the store dirty, so this step saves again while the damaged copy lies
    // beside it.
    h.Step();
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/save.dat.damaged-1")) << "never overwritten";
}

}  // namespace
}  // namespace game
