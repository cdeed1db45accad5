// Words a player reads are labels in the player's language, not letters inside a picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/JapaneseText.h"

namespace game::test {
namespace {

TEST(WordsInPictures, NoPictureOfTheGameScreenWritesJapanese) {
    // The pictures of the rooms, their details, the items and the game screen's frame; the
    // title scene's pictures are not among them.
    const std::filesystem::path images = std::filesystem::path(MW_SOURCE_DIR) / "assets/Images";
    int files = 0;
    for (const char* atlas : {"Common_Texture", "Item_Texture", "Room_Texture1", "Room_Texture2",
                              "Room_Texture3", "Room_Texture4"}) {
        if (!std::filesystem::exists(images / atlas)) continue;
        for (auto& e : std::filesystem::directory_iterator(images / atlas)) {
            if (e.path().extension() != ".svg") continue;
            ++files;
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            const std::string svg = ss.str();
            // Only the drawn text counts; comments may name what a label says.
            for (std::size_t at = svg.find("<text"); at != std::string::npos;
                 at = svg.find("<text", at + 1)) {
                const std::size_t end = svg.find("</text>", at);
                const std::string element = svg.substr(at, end - at);
                EXPECT_FALSE(HasJapanese(element))
                    << e.path().filename().string() << ": " << element.substr(0, 120);
            }
        }
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace game::test
