// The resource loader: files by resource path below the assets folder.
#include "runtime/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::HasSubstr;

class ResourcesTest : public ::testing::Test {
  protected:
    ResourcesTest() : resources(dir.path(), audio, log) { log.echoLevel = Log::Silent; }
    TempDir dir;
    HeadlessAudio audio;
    Log log;
    Resources resources;
};

TEST_F(ResourcesTest, ProblemSaysWhatTheAssetsFolderLacks) {
    ASSERT_TRUE(resources.problem().has_value());
    EXPECT_THAT(*resources.problem(), HasSubstr("no Scenes folder"));
    dir.write("Scenes/TitleScene.json", "{}");
    ASSERT_TRUE(resources.problem().has_value());
    EXPECT_THAT(*resources.problem(), HasSubstr("config/settings.json"));
    dir.write("config/settings.json", "{}");
    EXPECT_FALSE(resources.problem().has_value());

    Resources nowhere(dir.file("absent"), audio, log);
    ASSERT_TRUE(nowhere.problem().has_value());
    EXPECT_THAT(*nowhere.problem(), HasSubstr("does not exist"));
}

TEST_F(ResourcesTest, JsonIsReadOnceAndItsErrorsNameTheFile) {
    dir.write("data/table.json", R"({"rows": 3})");
    EXPECT_EQ(resources.json("data/table.json").at("rows"), 3);
    dir.write("data/table.json", R"({"rows": 4})");
    EXPECT_EQ(resources.json("data/table.json").at("rows"), 3) << "cached";
    try {
        resources.json("data/absent.json");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("data/absent.json"));
    }
}

TEST_F(ResourcesTest, TextReadsAWholeFileByteForByte) {
    const std::string tsv = "id\tname\r\n1\t懐中電灯\n";
    dir.write("data/items.tsv", tsv);
    ASSERT_TRUE(resources.text("data/items.tsv").has_value());
    EXPECT_EQ(*resources.text("data/items.tsv"), tsv);
    EXPECT_FALSE(resources.text("data/none.tsv").has_value());
    EXPECT_TRUE(resources.exists("data/items.tsv"));
    EXPECT_FALSE(resources.exists("data/none.tsv"));
}

TEST_F(ResourcesTest, FontsAreTrueTypeOrOpenType) {
    dir.write("Fonts/Gothic.otf", "x");
    dir.write("Fonts/Maru.ttf", "x");
    EXPECT_EQ(resources.fontFile("Gothic"), dir.file("Fonts/Gothic.otf"));
    EXPECT_EQ(resources.fontFile("Maru"), dir.file("Fonts/Maru.ttf"));
    EXPECT_EQ(resources.fontFile("None"), dir.file("Fonts/None.ttf"));
}

TEST_F(ResourcesTest, ABrokenAtlasIndexIsLoggedByNameAndGivesNoSprites) {
    dir.write("Images/Bad.atlas.json",
              R"({"pages": ["Bad.0.png"], "sprites": [{"name": "x", "page": 3,
        "x": 0, "y": 0, "w": 1, "h": 1}]})");
    dir.write("Images/Garbled.atlas.json", R"({"pages": [)");
    EXPECT_EQ(resources.atlas("Images/Bad"), nullptr);
    EXPECT_TRUE(log.contains("Images/Bad.atlas.json"));
    EXPECT_EQ(resources.sprite("Images/Garbled/x"), nullptr);
    EXPECT_TRUE(log.contains("Images/Garbled.atlas.json"));
}

}  // namespace
}  // namespace rt::test
