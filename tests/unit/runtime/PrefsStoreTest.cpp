// The persistent store of 32-bit integers: round trips, saving and damaged files.
#include "runtime/PrefsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The standard CRC-32 (as zlib's), to write files the store must accept or reject for a reason
// other than their checksum.
uint32_t crc32(const std::string& s) {
    // Starting from all ones and inverting at the end are part of CRC-32; an empty string gives 0.
    uint32_t c = 0xFFFFFFFFu;
    // unsigned char matters: a plain char may be negative, and its sign bits would spill into the
    // upper bytes of c.
    for (unsigned char ch : s) {
        c ^= ch;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// Closes a hand-written body with an end line whose checksum is right, so that a case is refused
// for its own fault. count is taken as given and may be wrong, as in CountMismatch. The body must
// end in a newline, and the checksum covers the body alone.
std::string withEndLine(const std::string& body, size_t count) {
    // The longest line is 35 characters and a terminator: 5 for "#end ", up to 20 digits, a blank,
    // 8 hex digits and the newline.
    char tail[64];
    std::snprintf(tail, sizeof tail, "#end %zu %08x\n", count, crc32(body));
    return body + tail;
}

class PrefsStoreTest : public ::testing::Test {
  protected:
    std::string file() const { return dir.file("save.txt"); }
    TempDir dir;
};

TEST_F(PrefsStoreTest, KeysAndValuesOfEveryKindSurviveASaveAndLoad) {
    // Keys that clash with the file's own marks: a tab parts key from value, a newline ends an
    // entry, a backslash starts an escape, and two keys look like the end line and the header. The
    // values include both ends of the 32-bit range.
    const std::map<std::string, int32_t> values = {
        {"plain", 1},
        {"", 2},
        {"tab\there", INT32_MIN},
        {"new\nline", INT32_MAX},
        {"back\\slash", -1},
        {"\\t not a tab", 0},
        {"trailing\\", -123456},
        {"cr\rlf\n", 7},
        {"#end 1 00000000", 8},
        {"MWSAVE 2", 9},
        {"日本語のキー", 10},
        {" spaced key ", -2147483647},
    };
    {
        PrefsStore s(file());
        ASSERT_TRUE(s.load());
        for (auto& [k, v] : values) s.set(k, v);
        ASSERT_TRUE(s.flush());
    }
    PrefsStore again(file());
    ASSERT_TRUE(again.load()) << again.lastProblem();
    EXPECT_EQ(again.values(), values);
    EXPECT_FALSE(again.dirty());
}

// A tool learns which keys are read and written: every get and has, every set, and an erase
// as a write of every key (an empty name).
TEST_F(PrefsStoreTest, ObserversHearEveryReadAndWrite) {
    PrefsStore s;
    std::vector<std::string> reads, writes;
    s.observeReads([&](const std::string& k) { reads.push_back(k); });
    s.observeWrites([&](const std::string& k) { writes.push_back(k); });
    s.set("A", 1);
    EXPECT_EQ(s.get("A"), 1);
    // A miss is reported too: the observer learns of the question, not the answer.
    EXPECT_EQ(s.get("Missing", 7), 7);
    EXPECT_TRUE(s.has("A"));
    (void)s.values();  // the whole store, for a tool: not a read of the game
    s.eraseAll();
    EXPECT_EQ(reads, (std::vector<std::string>{"A", "Missing", "A"}));
    EXPECT_EQ(writes, (std::vector<std::string>{"A", ""}));
    // An empty function takes the observer off, so the counts stay at 3 and 2.
    s.observeReads({});
    s.observeWrites({});
    s.set("B", 2);
    (void)s.get("B");
    EXPECT_EQ(reads.size(), 3u);
    EXPECT_EQ(writes.size(), 2u);
}

TEST_F(PrefsStoreTest, SerializeAndParseAreInverse) {
    const std::map<std::string, int32_t> values = {{"a\tb", 5}, {"c", INT32_MIN}};
    std::map<std::string, int32_t> back;
    std::string problem;
    ASSERT_TRUE(PrefsStore::parse(PrefsStore::serialize(values), back, problem)) << problem;
    EXPECT_EQ(back, values);
    // back still holds two entries here; it comes out empty only if parse() replaces the map
    // instead of adding to it.
    ASSERT_TRUE(PrefsStore::parse(PrefsStore::serialize({}), back, problem)) << problem;
    EXPECT_THAT(back, IsEmpty());
}

TEST_F(PrefsStoreTest, GetAnswersTheFallbackForAMissingKey) {
    PrefsStore s;
    EXPECT_EQ(s.get("nope"), 0);
    EXPECT_EQ(s.get("nope", -5), -5);
    // A stored 0 equals the default fallback, so -5 is what tells a stored value from a missing
    // one.
    s.set("yes", 0);
    EXPECT_EQ(s.get("yes", -5), 0);
    EXPECT_TRUE(s.has("yes"));
    EXPECT_FALSE(s.has("nope"));
}

TEST_F(PrefsStoreTest, FlushWritesOnlyWhenSomethingChanged) {
    PrefsStore s(file());
    ASSERT_TRUE(s.load());
    EXPECT_FALSE(s.dirty());
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(dir.exists("save.txt")) << "nothing to save yet";
    s.set("k", 3);
    EXPECT_TRUE(s.dirty());
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(s.dirty());
    ASSERT_TRUE(dir.exists("save.txt"));
    // Deleting the file behind the store's back makes any further write visible, since it would
    // bring the file back.
    std::remove(file().c_str());
    s.set("k", 3);  // the same value is no change
    EXPECT_FALSE(s.dirty());
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(dir.exists("save.txt"));
    EXPECT_FALSE(dir.exists("save.txt.tmp"));
}

TEST_F(PrefsStoreTest, EraseAllEmptiesTheStoreAndTheSave) {
    {
        PrefsStore s(file());
        s.set("a", 1);
        s.set("b", 2);
        ASSERT_TRUE(s.flush());
        s.eraseAll();
        // An emptied store must still count as changed; otherwise flush() would skip it and the
        // next load would bring a and b back.
        EXPECT_TRUE(s.dirty());
        EXPECT_THAT(s.values(), IsEmpty());
        ASSERT_TRUE(s.flush());
    }
    PrefsStore again(file());
    ASSERT_TRUE(again.load());
    EXPECT_THAT(again.values(), IsEmpty());
}

TEST_F(PrefsStoreTest, TheFirstSaveMakesTheDataFolder) {
    PrefsStore s(dir.file("new/data/folder/save.txt"));
    ASSERT_TRUE(s.load());
    s.set("a", 1);
    ASSERT_TRUE(s.flush());
    PrefsStore again(dir.file("new/data/folder/save.txt"));
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.get("a"), 1);
}

TEST_F(PrefsStoreTest, AFailedSaveStaysDirtyForTheNextFrame) {
    // A plain file in the folder's place defeats the creation of the folder for root too, which
    // permissions would not.
    dir.write("blocked", "a file where the folder should be");
    PrefsStore s(dir.file("blocked/save.txt"));
    s.set("a", 1);
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(s.dirty());
}

TEST_F(PrefsStoreTest, NoFileIsAFreshStartAndAMemoryStoreNeverWrites) {
    PrefsStore s(file());
    EXPECT_TRUE(s.load());
    EXPECT_THAT(s.values(), IsEmpty());
    EXPECT_EQ(s.lastProblem(), "");
    // Without a path, flush() has nowhere to write, yet it answers true and clears the dirty mark,
    // so callers need no special case.
    PrefsStore memory;
    memory.set("a", 1);
    EXPECT_TRUE(memory.load());
    memory.set("a", 1);
    EXPECT_TRUE(memory.flush());
    EXPECT_FALSE(memory.dirty());
}

TEST_F(PrefsStoreTest, LoadReplacesWhatWasInMemory) {
    {
        PrefsStore s(file());
        s.set("saved", 1);
        ASSERT_TRUE(s.flush());
    }
    PrefsStore s(file());
    s.set("unsaved", 2);
    ASSERT_TRUE(s.load());
    EXPECT_EQ(s.values(), (std::map<std::string, int32_t>{{"saved", 1}}));
}

struct DamageCase {
    const char* name;
    // Gets a well-formed save and returns the bytes to put on disk. Many rows ignore the input and
    // build their own.
    std::function<std::string(const std::string& good)> spoil;
    const char* reason;  // part of the problem's wording
};
void PrintTo(const DamageCase& k, std::ostream* os) {
    *os << k.name;
}

// PrefsStoreTest is a ::testing::Test already, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PrefsStoreDamage : public PrefsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsStoreDamage, IsMovedAsideReportedAndNeverOverwritten) {
    const DamageCase& k = GetParam();
    const std::string good =
        PrefsStore::serialize({{"RoomNumber", 4}, {"Item_3", 1}, {"Sound", 0}});
    const std::string bad = k.spoil(good);
    // Catches a row whose change had no effect, which would otherwise show up as a puzzling
    // successful load.
    ASSERT_NE(bad, good);
    dir.write("save.txt", bad);

    PrefsStore s(file());
    EXPECT_FALSE(s.load());
    EXPECT_THAT(s.lastProblem(), HasSubstr(file()));
    EXPECT_THAT(s.lastProblem(), HasSubstr(file() + ".damaged-1"));
    EXPECT_THAT(s.lastProblem(), HasSubstr(k.reason));
    EXPECT_THAT(s.values(), IsEmpty());
    EXPECT_FALSE(dir.exists("save.txt"));
    EXPECT_EQ(dir.read("save.txt.damaged-1"), bad);

    // Playing on saves a fresh file beside the kept copy.
    s.set("RoomNumber", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(dir.read("save.txt.damaged-1"), bad);
    PrefsStore fresh(file());
    ASSERT_TRUE(fresh.load());
    EXPECT_EQ(fresh.get("RoomNumber"), 1);

    // A second damaged file goes to the next free name.
    dir.write("save.txt", bad + "x");
    // The added x makes this file differ from the first, so a reused name would be noticed.
    PrefsStore second(file());
    EXPECT_FALSE(second.load());
    EXPECT_EQ(dir.read("save.txt.damaged-1"), bad);
    EXPECT_EQ(dir.read("save.txt.damaged-2"), bad + "x");
}

// Rows built with withEndLine() have a valid checksum, so the check they name has to refuse them:
// 2147483648, for example, is one above INT32_MAX. Cutting 5 characters from the end takes the
// newline and half of the 8 checksum digits. An empty reason leaves the wording open.
INSTANTIATE_TEST_SUITE_P(
    Damage, PrefsStoreDamage,
    ::testing::Values(
        DamageCase{"Empty", [](const std::string&) { return std::string(); }, "header"},
        DamageCase{"Garbage", [](const std::string&) { return std::string("\x89PNG\r\n garbage"); },
                   "header"},
        DamageCase{"TruncatedInTheMiddle",
                   [](const std::string& g) { return g.substr(0, g.size() / 2); }, "cut short"},
        DamageCase{"TruncatedInTheEndLine",
                   [](const std::string& g) { return g.substr(0, g.size() - 5); }, ""},
        DamageCase{"ValueChanged",
                   [](const std::string& g) {
                       std::string b = g;
                       // RoomNumber is 10 characters and the tab one more, so 11 is the position
                       // of the 4. The entry still reads well as 5; only the checksum gives it
                       // away.
                       b[b.find("RoomNumber\t4") + 11] = '5';
                       return b;
                   },
                   "checksum"},
        DamageCase{"NewerVersion",
                   [](const std::string&) { return withEndLine("MWSAVE 2\nRoomNumber\t4\n", 1); },
                   "newer version"},
        DamageCase{"NewerVersionWithAnotherChecksum",
                   [](const std::string&) {
                       // No end line at all, so the version has to be judged from the first line
                       // before anything else is looked for.
                       return std::string("MWSAVE 3\nwhatever the new format is\n");
                   },
                   "newer version"},
        DamageCase{
            "ValueOutOfRange",
            [](const std::string&) { return withEndLine("MWSAVE 1\nRoomNumber\t2147483648\n", 1); },
            "32-bit"},
        DamageCase{"ValueNotANumber",
                   [](const std::string&) { return withEndLine("MWSAVE 1\nRoomNumber\t4x\n", 1); },
                   "32-bit"},
        // Values in any form but the writer's own are refused, not guessed at.
        DamageCase{"ValueWithLeadingBlank",
                   [](const std::string&) { return withEndLine("MWSAVE 1\nRoomNumber\t 4\n", 1); },
                   "32-bit"},
        DamageCase{"ValueWithPlus",
                   [](const std::string&) { return withEndLine("MWSAVE 1\nRoomNumber\t+4\n", 1); },
                   "32-bit"},
        DamageCase{"ValueWithLeadingZero",
                   [](const std::string&) { return withEndLine("MWSAVE 1\nRoomNumber\t04\n", 1); },
                   "32-bit"},
        DamageCase{"ValueEmpty",
                   [](const std::string&) { return withEndLine("MWSAVE 1\nRoomNumber\t\n", 1); },
                   "32-bit"},
        DamageCase{"CountWithPlus",
                   [](const std::string&) {
                       std::string b = withEndLine("MWSAVE 1\nRoomNumber\t4\n", 1);
                       // The count lies outside the checksummed body, so the checksum stays right.
                       // A lenient number reader would take +1 for 1.
                       return b.replace(b.find("#end 1"), 6, "#end +1");
                   },
                   "end line"},
        DamageCase{
            "LargerThanASaveCanBe",
            [](const std::string& g) { return g + std::string(PrefsStore::kMaxFileSize, '#'); },
            "larger than a save can be"},
        DamageCase{"LineWithoutTab",
                   [](const std::string&) { return withEndLine("MWSAVE 1\nRoomNumber 4\n", 1); },
                   "malformed"},
        DamageCase{
            "BadEscape",
            [](const std::string&) { return withEndLine("MWSAVE 1\nRoom\\qNumber\t4\n", 1); },
            "malformed"},
        DamageCase{"CountMismatch",
                   [](const std::string&) { return withEndLine("MWSAVE 1\nRoomNumber\t4\n", 2); },
                   "number of entries"},
        DamageCase{"DuplicateKey",
                   [](const std::string&) {
                       // The count of 2 matches the two lines, which leaves the repeated key as
                       // the one thing wrong.
                       return withEndLine("MWSAVE 1\nRoomNumber\t4\nRoomNumber\t5\n", 2);
                   },
                   ""},
        DamageCase{"TrailingGarbage", [](const std::string& g) { return g + "junk"; }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rt::test
