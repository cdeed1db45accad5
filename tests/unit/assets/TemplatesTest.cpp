// Every template and scene of the game builds: it parses, every sprite and component type it
// names exists, every operation its controls and keyframes call is registered.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameTypes.h"
#include "runtime/Engine.h"
#include "tests/support/GameHarness.h"

namespace game::test {
namespace {

// Validates the shipped templates and scenes, then builds a small asset folder of deliberately
// broken templates to prove that validation reports each kind of mistake. The file list holds
// sorted paths relative to the asset root with their extension, the form validate takes, while
// build is given the path without it. The second test runs its own engine on the temporary folder
// and ends by comparing what validation reports with what a build at run time tolerates.
std::vector<std::string> jsonFiles(const std::string& sub) {
    std::vector<std::string> out;
    const std::filesystem::path root(MW_TEST_ASSETS);
    // The directory iterator throws on a missing folder, so that case returns an empty list
    // instead.
    if (!std::filesystem::exists(root / sub)) return out;
    for (auto& e : std::filesystem::recursive_directory_iterator(root / sub)) {
        if (e.path().extension() == ".json")
            out.push_back(std::filesystem::relative(e.path(), root).string());
    }
    // Directory iteration has no specified order; sorting keeps the order of failures the same
    // between runs.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Templates, EveryTemplateAndSceneIsSound) {
    GameHarness h;
    auto files = jsonFiles("Prefabs");
    auto scenes = jsonFiles("Scenes");
    files.insert(files.end(), scenes.begin(), scenes.end());
    // Without this, a wrong asset root would leave nothing to validate and the test would pass.
    ASSERT_FALSE(files.empty());
    for (auto& f : files) {
        const auto problems = h.engine().templates().validate(f);
        for (auto& p : problems) ADD_FAILURE() << p;
    }
}

TEST(Templates, ValidationCatchesTheUsualMistakes) {
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.path() + "/Prefabs");
    // The real images are copied so that the sprite lookup fails for the made-up name alone, not
    // for want of an atlas.
    fs::copy(std::string(MW_TEST_ASSETS) + "/Images", dir.path() + "/Images",
             fs::copy_options::recursive);
    auto write = [&](const std::string& name, const std::string& text) {
        std::FILE* f = std::fopen((dir.path() + "/Prefabs/" + name).c_str(), "w");
        std::fputs(text.c_str(), f);
        std::fclose(f);
    };
    write("Broken.json", "{\"name\": \"Broken\", ");
    write("UnknownType.json", R"({"components": [{"type": "NoSuchController"}]})");
    write("MissingSprite.json",
          R"({"children": [{"name": "Door", "sprite": "Images/Item_Texture/NoSuchSprite"}]})");
    write("UnknownOp.json", R"({"button": "GameManager.NoSuchOperation"})");
    ResetGameStatics();
    rt::HeadlessAudio audio;
    // The folder and the audio object are declared before the engine, so they are destroyed after
    // it.
    rt::Engine engine({dir.path(), "", true}, audio, nullptr, {});
    // Silences the echo of the expected errors; the log still records them, as the checks at the
    // end rely on.
    engine.log().echoLevel = rt::Log::Silent;
    RegisterGameTypes(engine.types());
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"Prefabs/Broken.json", "does not parse"},
        {"Prefabs/UnknownType.json", "unknown component type \"NoSuchController\""},
        {"Prefabs/MissingSprite.json", "missing sprite \"Images/Item_Texture/NoSuchSprite\""},
        {"Prefabs/UnknownOp.json", "unknown operation \"GameManager.NoSuchOperation\""}};
    for (auto& c : cases) {
        const auto problems = engine.templates().validate(c.file);
        // Stops here on an empty list, because front() below would be undefined.
        ASSERT_FALSE(problems.empty()) << c.file;
        EXPECT_NE(problems.front().find(c.file), std::string::npos) << problems.front();
        EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
    }
    // At run time a missing sprite only writes the debug message; the object is still built.
    auto obj = engine.templates().build("Prefabs/MissingSprite");
    ASSERT_TRUE(obj);
    EXPECT_NE(obj->find("Door"), nullptr);
    // The log names just the last part of the sprite path.
    EXPECT_TRUE(engine.log().contains("以下のspriteが見つかりません: NoSuchSprite"));
    // Unlike a missing sprite, a file that does not parse yields no object at all.
    EXPECT_FALSE(engine.templates().build("Prefabs/Broken"));
    EXPECT_TRUE(engine.log().contains("Prefabs/Broken.json"));
}

}  // namespace
}  // namespace game::test
