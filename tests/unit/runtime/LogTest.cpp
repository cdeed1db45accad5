// The in-memory debug log that tests and the driver read.
#include "runtime/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rt::test {
namespace {

// Checks the in-memory log from both sides: what it stores and what it echoes to stderr. Entries
// go in through debug, warn, error or write, and are read back through contains, which matches
// part of a text, count, which matches the whole text, or entries. The echo level affects stderr
// only, so silenced entries are still stored.
TEST(Log, ContainsFindsAPartOfAnyEntry) {
    Log log;
    log.echoLevel = Log::Silent;
    log.debug("以下のspriteが見つかりません: Item_3");
    log.warn("button Canvas/Ok: operation Door.Fly not found");
    EXPECT_TRUE(log.contains("Item_3"));
    EXPECT_TRUE(log.contains("Door.Fly"));
    EXPECT_TRUE(log.contains(""));
    EXPECT_FALSE(log.contains("Item_4"));
    log.clear();
    EXPECT_FALSE(log.contains("Item_3"));
}

TEST(Log, CountCountsWholeEntriesOnly) {
    Log log;
    log.echoLevel = Log::Silent;
    log.error("saved");
    log.error("saved");
    log.debug("saved twice");
    EXPECT_EQ(log.count("saved"), 2);
    EXPECT_EQ(log.count("saved twice"), 1);
    EXPECT_EQ(log.count("save"), 0);
}

TEST(Log, KeepsTheLatestEntriesWithTheirLevels) {
    Log log;
    log.echoLevel = Log::Silent;
    // Odd numbers are warnings, so the last entry, 4999, must come back as a Warning.
    for (int i = 0; i < 5000; ++i) log.write(i % 2 ? Log::Warning : Log::Debug, std::to_string(i));
    EXPECT_LT(log.entries().size(), 5000u);
    EXPECT_EQ(log.entries().back().text, "4999");
    EXPECT_EQ(log.entries().back().level, Log::Warning);
    EXPECT_FALSE(log.contains("\n"));
    EXPECT_EQ(log.count("0"), 0) << "the oldest went first";
}

TEST(Log, EchoingAtEveryLevelIsSafe) {
    Log log;
    testing::internal::CaptureStderr();
    log.echoLevel = Log::Debug;
    for (Log::Level level : {Log::Debug, Log::Warning, Log::Error, Log::Silent})
        log.write(level, "x");
    log.echoLevel = Log::Silent;
    log.error("quiet");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[debug] x"), std::string::npos);
    EXPECT_NE(err.find("[error] x"), std::string::npos);
    EXPECT_EQ(err.find("quiet"), std::string::npos);
    // Four writes in the loop plus the silenced "quiet" make five.
    EXPECT_EQ(log.entries().size(), 5u);
}

}  // namespace
}  // namespace rt::test
