// The house usage statistics: one JSON line per event, in a file that never grows past its cap.
#include "runtime/services/Analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

namespace fs = std::filesystem;

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(HouseAnalytics, TheFileIsCappedAndRotatesToOneOlderFile) {
    TempDir dir;
    constexpr uintmax_t kCap = 400;
    services::HouseAnalytics analytics(dir.file("events.jsonl"), kCap);
    for (int i = 0; i < 200; ++i) analytics.logEvent("HintFirst", {{"stage", std::to_string(i)}});
    EXPECT_LE(fs::file_size(dir.file("events.jsonl")), kCap);
    EXPECT_LE(fs::file_size(dir.file("events.jsonl.1")), kCap);
    EXPECT_FALSE(dir.exists("events.jsonl.2")) << "one older file, no more";
    // Whole lines only, and the newest event is last in the current file.
    const auto current = Lines(dir.read("events.jsonl"));
    const auto older = Lines(dir.read("events.jsonl.1"));
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(current.back()["params"]["stage"], "199");
    EXPECT_EQ(std::stoi(older.back()["params"]["stage"].get<std::string>()) + 1,
              std::stoi(current.front()["params"]["stage"].get<std::string>()))
        << "nothing lost between the two files";
}

TEST(HouseAnalytics, SomethingElseInTheFilesPlaceIsLeftAlone) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("events.jsonl").c_str(), 0600), 0);
    services::HouseAnalytics analytics(dir.file("events.jsonl"));
    analytics.logEvent("Clear");  // would block forever on a pipe without a reader
    EXPECT_TRUE(fs::is_fifo(dir.file("events.jsonl")));
}

}  // namespace
}  // namespace rt::test
