// Odd input at the edges of the program: arguments, script arguments and the save folder at
// start-up. For each: what the caller sees, and that nothing on disk is lost or overwritten.
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/Options.h"
#include "runtime/PrefsStore.h"
#include "runtime/SaveFolderLock.h"
#include "runtime/ScriptDriver.h"
#include "tests/support/GameHarness.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Reads in binary, so that saves can be compared byte for byte. A file that cannot be opened gives
// an empty string, which then fails the comparison with the expected text.
std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed when the
// statement ends, before the code under test looks at the file.
void WriteFile(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Builds the argc and argv that a main function receives, with the program's name in front. The
// pointers in argv lead into the strings of `args`, so nothing may be added to that vector once
// they are taken. The result is empty on success and holds the error message otherwise.
std::optional<std::string> Parse(std::vector<std::string> args, Options& o) {
    args.insert(args.begin(), "midnight-ward");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return Options::Parse(static_cast<int>(argv.size()), argv.data(), o);
}

TEST(CommandLine, BadValuesAreRefusedNamingTheOptionAndTheValue) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        const char* error;  // part of the message
    };
    // 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits. A lenient parser
    // would also take "+5", " 5" and the 5 of "5frames"; all of them must be refused. "32x960" has
    // the right form and fails on its size.
    const Case cases[] = {
        {{"--max-frames", "4294967296"}, "--max-frames \"4294967296\": wants a whole number"},
        {{"--max-frames", "-1"}, "--max-frames \"-1\""},
        {{"--max-frames", "+5"}, "--max-frames \"+5\""},
        {{"--max-frames", " 5"}, "--max-frames \" 5\""},
        {{"--max-frames", "5frames"}, "--max-frames \"5frames\""},
        {{"--max-frames"}, "--max-frames needs a value"},
        {{"--script", ""}, "--script needs a value, not an empty one"},
        {{"--script", dir.path()}, "is a folder, not a script"},
        {{"--script", dir.path() + "/missing.mws"}, "there is no such file"},
        {{"--script", "/dev/null"}, "is not a regular file"},
        {{"--save-dir", ""}, "--save-dir needs a value, not an empty one"},
        {{"--screenshot-dir", ""}, "--screenshot-dir needs a value"},
        {{"--window", "12"}, "--window \"12\": wants WxH"},
        {{"--window", "32x960"}, "--window \"32x960\""},
        {{"--window", "+540x960"}, "--window \"+540x960\""},
        {{"--window", "540x99999999999"}, "--window \"540x99999999999\""},
        {{"--fly"}, "unknown option --fly"},
    };
    for (const Case& c : cases) {
        Options o;
        const auto error = Parse(c.args, o);
        // Asserted, not just expected, because the next line dereferences the optional.
        ASSERT_TRUE(error.has_value()) << c.args[0];
        EXPECT_THAT(*error, HasSubstr(c.error));
    }
}

TEST(CommandLine, GoodValuesAreTakenAsTheyStand) {
    TempDir dir;
    const std::string script = dir.path() + "/a.mws";
    // The script has to exist before parsing, since a missing path is refused by the parser
    // itself.
    WriteFile(script, "frames 1\n");
    Options o;
    ASSERT_EQ(Parse({"--max-frames", "2147483647", "--window", "720x1280", "--script", script}, o),
              std::nullopt);
    // The largest 32-bit signed value, so the top end of the range is accepted and not just values
    // well inside it.
    EXPECT_EQ(o.maxFrames, 2147483647);
    EXPECT_EQ(o.windowW, 720);
    EXPECT_EQ(o.windowH, 1280);
    EXPECT_TRUE(o.headless) << "a script runs headless";
    EXPECT_EQ(o.screenshotDir, "") << "no folder given: the pictures folder, not the current one";
}

TEST(ScriptArguments, BadNumbersEndTheRunWithAUsageErrorNamingThem) {
    GameHarness h;
    TempDir shots;
    rt::ScriptDriver driver(h.engine(), &h.audio, &h.ads, shots.path());
    struct Case {
        const char* line;
        const char* named;  // the bad argument, quoted in the message
    };
    // 2147483648 is one past the largest 32-bit integer. 4294967296 cut to 32 bits would turn into
    // a check for 0. "nan", "inf" and 1e300 are valid text for a floating-point parser, so the
    // driver has to reject them by value.
    const Case cases[] = {
        {"set int X 99999999999", "\"99999999999\""},
        {"set int X 2147483648", "\"2147483648\""},
        {"set int X +5", "\"+5\""},
        {"set int X 05", "\"05\""},
        {"set flag X 2", "0 or 1"},
        {"expect int X 4294967296", "\"4294967296\""},
        {"tapxy 1e300 100", "\"1e300\""},
        {"tapxy 100 -1e300", "\"-1e300\""},
        {"tapxy 100 nan", "\"nan\""},
        {"tapxy inf 100", "\"inf\""},
        {"seconds 1e300", "\"1e300\""},
        {"seconds +1", "\"+1\""},
        {"frames 99999999999", "\"99999999999\""},
    };
    for (const Case& c : cases) {
        const auto r = driver.runText(c.line, "t.mws");
        EXPECT_EQ(r.exitCode, 2) << c.line;
        EXPECT_THAT(r.message, HasSubstr(c.named)) << c.line;
        // The rows share one store, so an X written by a bad line would fail this check for its
        // own row and for those after it.
        EXPECT_FALSE(h.engine().prefs().has("X")) << c.line << ": nothing reached the store";
    }
    // The lowest value is the awkward one: its digits, 2147483648, are refused above without the
    // minus sign, so they cannot be range-checked before the sign is applied.
    const auto ok = driver.runText("set int X -2147483648\nexpect int X -2147483648", "t.mws");
    EXPECT_EQ(ok.exitCode, 0) << ok.message;
    EXPECT_EQ(h.engine().prefs().get("X"), INT32_MIN);
}

TEST(ScriptArguments, AScriptThatIsNotAFileIsAUsageError) {
    GameHarness h;
    TempDir dir;
    rt::ScriptDriver driver(h.engine(), &h.audio, &h.ads, dir.path());
    struct Case {
        std::string file;
        const char* error;
    };
    // /dev/null exists and opens without an error, so a check for existence alone would run it as
    // an empty script.
    const Case cases[] = {
        {dir.path(), "it is a folder"},
        {dir.path() + "/missing.mws", "there is no such file"},
        {"/dev/null", "it is not a regular file"},
    };
    for (const Case& c : cases) {
        const auto r = driver.runFile(c.file);
        EXPECT_EQ(r.exitCode, 2) << c.file;
        EXPECT_THAT(r.message, HasSubstr(c.error));
        EXPECT_THAT(r.message, HasSubstr(c.file));
    }
}

// The whole start-up, in this process, on a save folder prepared by each case.
struct FolderCase {
    // Becomes part of the test's name, and the test also compares it with "AnotherCopyIsRunning"
    // to decide whether to take the lock. Renaming that row alone would run it without a second
    // copy.
    const char* name;
    std::function<void(const std::string& dir)> prepare;
    int exitCode;
    std::function<void(const std::string& dir)> check;  // what is on disk afterwards
};
// GoogleTest finds this by argument-dependent lookup and prints the case by its name; otherwise it
// would dump the struct's bytes.
void PrintTo(const FolderCase& k, std::ostream* os) {
    *os << k.name;
}

class SaveFolderAtStart : public ::testing::TestWithParam<FolderCase> {};

// Comes from the store's own serializer, so the text is a save that loads. It has static storage,
// which lets the lambdas below use it without a capture.
const std::string kSave = rt::PrefsStore::serialize({{"GameStart", 1}, {"GetItemSpanner", 1}});

TEST_P(SaveFolderAtStart, TheGameStartsOrStopsAndKeepsTheSave) {
    const FolderCase& k = GetParam();
    TempDir dir;
    k.prepare(dir.path());
    Options o;
    o.headless = true;
    o.saveDir = dir.path();
    o.assetsDir = MW_TEST_ASSETS;
    o.maxFrames = 120;  // to the title scene, which counts the visit in the save
    int code = -1;
    {
        // Another copy of the game, for the case that needs one.
        auto other = std::string(k.name) == "AnotherCopyIsRunning"
                         ? rt::SaveFolderLock::acquire(dir.path())
                         : rt::SaveFolderLock::Result{};
        // `other` stays alive across this call and ends with the block, so the folder is held for
        // the whole run and let go before it is checked.
        code = RunGame(o, "midnight-ward");
    }
    // Opening a pipe normally waits for a writer, so for that row merely getting here shows that
    // start-up did not hang on it.
    EXPECT_EQ(code, k.exitCode);
    k.check(dir.path());
    EXPECT_FALSE(fs::exists(dir.path() + "/save.dat.tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Start, SaveFolderAtStart,
    ::testing::Values(
        FolderCase{"AnotherCopyIsRunning",
                   [](const std::string& d) { WriteFile(d + "/save.dat", kSave); }, 2,
                   [](const std::string& d) {
                       // Byte for byte the same: the refused start did not even count a visit.
                       EXPECT_EQ(ReadFile(d + "/save.dat"), kSave);
                       EXPECT_FALSE(fs::exists(d + "/events.jsonl"));
                   }},
        FolderCase{"TheSaveIsAFolder",
                   [](const std::string& d) { fs::create_directories(d + "/save.dat/inside"); }, 2,
                   [](const std::string& d) {
                       EXPECT_TRUE(fs::is_directory(d + "/save.dat/inside"));
                       // A folder is not treated as a damaged save. It stays where it is, and the
                       // run ends with 2 instead of starting on an empty store.
                       EXPECT_FALSE(fs::exists(d + "/save.dat.damaged-1"));
                   }},
        FolderCase{"TheSaveIsAPipe",
                   [](const std::string& d) { ::mkfifo((d + "/save.dat").c_str(), 0600); }, 2,
                   [](const std::string& d) { EXPECT_TRUE(fs::is_fifo(d + "/save.dat")); }},
        FolderCase{"TheSaveIsDamaged",
                   [](const std::string& d) { WriteFile(d + "/save.dat", "MWSAVE 1\ngarbage"); }, 0,
                   [](const std::string& d) {
                       // The unreadable text is kept unchanged under the first numbered name, and
                       // the game still starts.
                       EXPECT_EQ(ReadFile(d + "/save.dat.damaged-1"), "MWSAVE 1\ngarbage");
                   }},
        FolderCase{"HandEditedValuesOutOfRange",
                   [](const std::string& d) {
                       // The serializer gives the file a valid form, so it is not set aside as
                       // damaged; the values have to be checked one by one.
                       WriteFile(d + "/save.dat",
                                 rt::PrefsStore::serialize({{"ItemCount", INT32_MAX},
                                                            {"Item1", 99},
                                                            {"Item2", 5},
                                                            {"showHintCount", -3}}));
                   },
                   0,
                   [](const std::string& d) {
                       rt::PrefsStore s(d + "/save.dat");
                       ASSERT_TRUE(s.load());
                       // The fallback of -1 separates a stored 0 from a missing key. The count
                       // goes to 0 and is not recounted from the slots, although Item2 keeps its
                       // item.
                       EXPECT_EQ(s.get("ItemCount", -1), 0);
                       // Item numbers end at 30, so 99 empties the slot, while the 5 in the next
                       // one is in range and stays.
                       EXPECT_EQ(s.get("Item1", -1), 0);
                       EXPECT_EQ(s.get("Item2", -1), 5);
                       EXPECT_EQ(s.get("showHintCount", -1), 0);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
