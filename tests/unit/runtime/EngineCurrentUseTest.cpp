// `rt::Engine::current()` belongs to the runtime: game code reaches its run through its
// components' engine(), through what its caller passes, or through the pointers the app binds
// once (BindGameStatics). A call in a game layer fails here with the file and the line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// "file:line: text" of every line of the .cpp and .h files below `folder` that calls it.
std::vector<std::string> CallersIn(const fs::path& folder) {
    static const std::regex call(R"(Engine\s*::\s*current\s*\()");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h"))
            continue;
        std::ifstream in(p);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            if (std::regex_search(line, call))
                found.push_back(p.string() + ":" + std::to_string(number) + ": " + line);
        }
    }
    return found;
}

TEST(EngineCurrent, OnlyTheRuntimeCallsIt) {
    const fs::path source = MW_SOURCE_DIR;
    // The search itself works: it finds the runtime's own use.
    ASSERT_FALSE(CallersIn(source / "runtime").empty());
    for (const char* layer : {"ads", "core", "data", "game", "content", "hints", "scenes", "app"}) {
        ASSERT_TRUE(fs::is_directory(source / layer)) << layer << " has moved: update the list";
        for (const std::string& where : CallersIn(source / layer)) {
            ADD_FAILURE() << where
                          << "\n  game code does not call rt::Engine::current(): use the "
                             "component's engine(), pass what the function needs, or bind it "
                             "in BindGameStatics (app/GameTypes.cpp)";
        }
    }
}

}  // namespace
