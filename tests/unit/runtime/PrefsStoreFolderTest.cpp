// The save under odd conditions: things that are not save files in its place, a folder that
// cannot be written, and the values a hand-edited save may hold.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "runtime/PrefsStore.h"
#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Status = PrefsStore::LoadStatus;

// One row of the table: make() plants the odd thing, the other fields say what load() must answer
// for it. status also settles the flush check further down.
struct OddFile {
    const char* name;
    std::function<void(const TempDir&)> make;  // puts something at "save.txt"
    Status status;
    // Checked after load() and before flush(), because a later save may replace a link. Damaged
    // rows hold false: their file is renamed.
    bool keptInPlace;    // the thing is still at save.txt afterwards
    const char* reason;  // part of lastProblem()
};
// gtest finds this by argument lookup when it prints a parameter; without it the row would be
// shown as raw bytes.
void PrintTo(const OddFile& k, std::ostream* os) {
    *os << k.name;
}

class PrefsStoreOddFile : public ::testing::TestWithParam<OddFile> {
  protected:
    TempDir dir;
};

// Whatever is found, the load ends at once, says what it found, and nothing that could be a
// player's save is overwritten or lost.
TEST_P(PrefsStoreOddFile, LoadEndsAtOnceAndKeepsWhatItFound) {
    const OddFile& k = GetParam();
    k.make(dir);
    const std::string file = dir.file("save.txt");
    // symlink_status() describes the entry itself and not what a link leads to. For the link loop,
    // status() would throw instead of answering.
    const auto kindBefore = fs::symlink_status(file).type();

    PrefsStore s(file);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = s.load();
    // Opening a pipe that has no writer can block, and /dev/zero has no end. The gigabyte files
    // make a full read show up as time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(s.loadStatus(), k.status);
    EXPECT_EQ(ok, k.status == Status::Fresh || k.status == Status::Loaded);
    // An empty reason is found in any text, so the LinkToNothing row leaves the wording open.
    EXPECT_THAT(s.lastProblem(), HasSubstr(k.reason));
    EXPECT_THAT(s.values(), IsEmpty());
    if (k.keptInPlace) {
        EXPECT_EQ(fs::symlink_status(file).type(), kindBefore);
    }
    if (k.status == Status::Damaged) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(file + ".damaged-1")));
    }

    // An unreadable save is never replaced: the store refuses to write.
    s.set("RoomNumber", 3);
    // A Damaged file was moved away, so the path is free again and the save goes through; only
    // Unreadable blocks it.
    EXPECT_EQ(s.flush(), k.status != Status::Unreadable);
    EXPECT_EQ(s.readOnly(), k.status == Status::Unreadable);
    if (k.status == Status::Unreadable) {
        EXPECT_EQ(fs::symlink_status(file).type(), kindBefore);
        EXPECT_FALSE(dir.exists("save.txt.tmp"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Odd, PrefsStoreOddFile,
    ::testing::Values(
        OddFile{"Folder", [](const TempDir& d) { fs::create_directories(d.file("save.txt")); },
                Status::Unreadable, true, "a folder"},
        OddFile{"Pipe",
                [](const TempDir& d) { ASSERT_EQ(::mkfifo(d.file("save.txt").c_str(), 0600), 0); },
                Status::Unreadable, true, "a pipe"},
        OddFile{"LinkToADevice",
                [](const TempDir& d) { fs::create_symlink("/dev/zero", d.file("save.txt")); },
                Status::Unreadable, true, "a device"},
        OddFile{"LinkToNothing",
                [](const TempDir& d) { fs::create_symlink(d.file("gone"), d.file("save.txt")); },
                Status::Fresh, true, ""},
        OddFile{
            "LinkLoop",
            [](const TempDir& d) { fs::create_symlink(d.file("save.txt"), d.file("save.txt")); },
            Status::Unreadable, true, "cannot be opened"},
        // A gigabyte (sparse, so the test is cheap) is refused on its header or its size, never
        // read whole.
        OddFile{"HugeWithoutHeader",
                [](const TempDir& d) {
                    // Growing an empty file fills it with zero bytes, so the gigabyte, 1 << 30 =
                    // 1073741824 bytes, has no header line.
                    d.write("save.txt", "");
                    fs::resize_file(d.file("save.txt"), uintmax_t{1} << 30);
                },
                Status::Damaged, false, "header"},
        OddFile{"HugeWithHeader",
                [](const TempDir& d) {
                    // With the right first line the header check passes, which leaves the size as
                    // the reason for refusal.
                    d.write("save.txt", "MWSAVE 1\n");
                    fs::resize_file(d.file("save.txt"), uintmax_t{1} << 30);
                },
                Status::Damaged, false, "larger than a save can be"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsStoreUnreadable, AFileThatCannotBeOpenedIsLeftAsItIs) {
    TempDir dir;
    dir.write("save.txt", PrefsStore::serialize({{"GameStart", 1}}));
    ::chmod(dir.file("save.txt").c_str(), 0);
    // The mode bits do not bind root; there load() would succeed and the expectations below would
    // fail.
    if (::access(dir.file("save.txt").c_str(), R_OK) == 0) {
        GTEST_SKIP() << "permissions do not stop this user (root)";
    }
    PrefsStore s(dir.file("save.txt"));
    EXPECT_FALSE(s.load());
    EXPECT_EQ(s.loadStatus(), Status::Unreadable);
    EXPECT_THAT(s.lastProblem(), HasSubstr("Permission denied"));
    EXPECT_THAT(s.lastProblem(), HasSubstr(dir.file("save.txt")));
    EXPECT_FALSE(dir.exists("save.txt.damaged-1"));
    ::chmod(dir.file("save.txt").c_str(), 0600);
    EXPECT_EQ(dir.read("save.txt"), PrefsStore::serialize({{"GameStart", 1}}));
}

// A folder in the temporary file's place makes every save fail for any user, root included.
class PrefsStoreRetry : public ::testing::Test {
  protected:
    // flush() writes save.txt.tmp before it touches save.txt, so a folder there stops the save
    // while the old file stays whole.
    void block() { fs::create_directories(dir.file("save.txt.tmp")); }
    void unblock() { fs::remove(dir.file("save.txt.tmp")); }
    TempDir dir;
    PrefsStore store{dir.file("save.txt")};
};

TEST_F(PrefsStoreRetry, AFailureIsReportedOnceWithItsReasonAndTheRecoveryOnce) {
    using Kind = PrefsStore::SaveReport::Kind;
    store.set("GetItemSpanner", 1);
    ASSERT_TRUE(store.flush());
    block();
    store.set("UseItemLadder", 1);
    const auto failed = store.flushWithRetry(0);
    EXPECT_EQ(failed.kind, Kind::Failed);
    EXPECT_THAT(failed.text, HasSubstr(dir.file("save.txt.tmp")));
    EXPECT_THAT(failed.text, HasSubstr("Is a directory"));
    EXPECT_TRUE(store.saveFailing());
    int reports = 0;
    for (double t = 0.1; t < 300; t += 0.1) {
        store.set("ClockQuestNumber1", static_cast<int32_t>(t));  // play goes on meanwhile
        reports += store.flushWithRetry(t).kind != Kind::None;
    }
    EXPECT_EQ(reports, 0);
    // What was saved before the trouble is still there.
    PrefsStore before(dir.file("save.txt"));
    ASSERT_TRUE(before.load());
    EXPECT_EQ(before.values(), (std::map<std::string, int32_t>{{"GetItemSpanner", 1}}));

    unblock();
    double t = 300;
    PrefsStore::SaveReport r;
    // Stops at the first report. The loop adds 0.1 once more after it, and the calls fall on a 0.1
    // grid, which is why the limit below allows 0.2 beyond the longest wait.
    for (; t < 400 && r.kind == Kind::None; t += 0.1) r = store.flushWithRetry(t);
    EXPECT_EQ(r.kind, Kind::Recovered);
    EXPECT_LE(t, 300 + PrefsStore::kLastRetry + 0.2);
    EXPECT_FALSE(store.saveFailing());
    PrefsStore after(dir.file("save.txt"));
    ASSERT_TRUE(after.load());
    EXPECT_EQ(after.values(), store.values()) << "every change made while it failed is saved";
    EXPECT_EQ(after.get("UseItemLadder"), 1);
}

TEST_F(PrefsStoreRetry, AttemptsComeLessOftenUpToTheLongestWait) {
    block();
    store.set("a", 1);
    std::vector<double> waits;
    double t = 0;
    store.flushWithRetry(t);
    // Attempts fall at 0, 1, 3, 7, 15, 31, 63, 123, 183 and 243. The wait doubles from 1 to 32;
    // the next would be 64 and is held at 60.
    for (int attempt = 0; attempt < 9; ++attempt) {
        const double next = store.nextAttempt();
        waits.push_back(next - t);
        store.flushWithRetry(next - 0.01);  // too early: no attempt, no change
        EXPECT_EQ(store.nextAttempt(), next);
        t = next;
        store.flushWithRetry(t);
    }
    EXPECT_EQ(waits, (std::vector<double>{1, 2, 4, 8, 16, 32, 60, 60, 60}));
}

TEST_F(PrefsStoreRetry, AWorkingSaveStartsTheWaitsAfresh) {
    block();
    store.set("a", 1);
    // These are exactly the times when attempts are due: after waits of 1, 2 and 4 the failure at
    // 7 sets a wait of 8, so the call at 15 is the next real attempt.
    for (double t : {0.0, 1.0, 3.0, 7.0}) store.flushWithRetry(t);
    unblock();
    store.flushWithRetry(15);
    ASSERT_FALSE(store.saveFailing());
    block();
    // A different value is needed; setting 1 again would leave nothing to save and so nothing to
    // fail.
    store.set("a", 2);
    store.flushWithRetry(20);
    // 20 + 1: the wait is back at its first length. Carried on from before it would be 16, giving
    // 36.
    EXPECT_EQ(store.nextAttempt(), 21);
}

TEST(PrefsStoreRanges, ValuesOutsideTheirRangeReadAsTheFallback) {
    // The flag makes the name a prefix: Number covers Number3 and also Numbers, while ItemCount
    // without it leaves ItemCountX alone. The numbers allow 0 to 6 and 0 to 9, both ends included,
    // with 0 as the fallback.
    const std::vector<PrefsStore::Range> ranges = {
        {"ItemCount", false, 0, 6, 0},
        {"Number", true, 0, 9, 0},
    };
    struct Case {
        const char* key;
        int32_t saved, reads;
    };
    const Case cases[] = {
        {"ItemCount", 6, 6},         {"ItemCount", 7, 0},    {"ItemCount", -1, 0},
        {"ItemCount", INT32_MAX, 0}, {"Number3", 9, 9},      {"Number3", 10, 0},
        {"Numbers", -5, 0},          {"ItemCountX", 99, 99}, {"Other", INT32_MIN, INT32_MIN},
    };
    TempDir dir;
    std::map<std::string, int32_t> saved;
    for (const Case& c : cases) {
        // This store is not loaded, so its flush replaces the previous case's file with one that
        // holds this key alone. That is why at most one change can be reported below.
        PrefsStore s(dir.file("save.txt"));
        s.set(c.key, c.saved);
        ASSERT_TRUE(s.flush());
        PrefsStore again(dir.file("save.txt"));
        ASSERT_TRUE(again.load());
        const auto changed = again.applyRanges(ranges);
        EXPECT_EQ(again.get(c.key), c.reads) << c.key << " = " << c.saved;
        EXPECT_EQ(changed.size(), c.reads == c.saved ? 0u : 1u) << c.key << " = " << c.saved;
        if (!changed.empty()) {
            EXPECT_THAT(changed[0], HasSubstr(c.key));
        }
        EXPECT_EQ(again.dirty(), !changed.empty()) << "a corrected value is saved, nothing else";
    }
}

// The engine's frame: a save folder that cannot be written is reported once, not every frame.
TEST(EngineSave, AnUnwritableFolderIsReportedOnceAndTheRecoveryOnce) {
    TempDir dir;
    HeadlessAudio audio;
    Engine engine(EngineConfig{dir.path(), dir.file("save.txt"), true}, audio, nullptr, {});
    engine.log().echoLevel = Log::Silent;
    fs::create_directories(dir.file("save.txt.tmp"));
    for (int frame = 0; frame < 600; ++frame) {
        // A new value in each frame gives the store something to save each time, so only the retry
        // rule keeps the log quiet.
        engine.prefs().set("frame", frame);
        engine.step();
    }
    int errors = 0;
    for (auto& e : engine.log().entries()) errors += e.level == Log::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(engine.log().contains("cannot be written"));
    fs::remove(dir.file("save.txt.tmp"));
    // Enough frames, at 60 to the second, to get past the longest wait wherever the last failed
    // attempt fell, and one more for rounding.
    engine.runFrames(static_cast<int>(PrefsStore::kLastRetry * 60) + 1);
    EXPECT_EQ(engine.log().count("saving works again: " + dir.file("save.txt")), 1);
    PrefsStore saved(dir.file("save.txt"));
    ASSERT_TRUE(saved.load());
    EXPECT_EQ(saved.get("frame"), 599);
}

}  // namespace
}  // namespace rt::test
