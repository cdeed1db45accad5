// The shipped font holds a glyph for every character the game can show, and no font is
// shipped that nothing uses.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Code points of a UTF-8 text; a malformed byte is returned as U+FFFD so that it fails too.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80         ? 1
                      : (b >> 5) == 6  ? 2
                      : (b >> 4) == 14 ? 3
                      : (b >> 3) == 30 ? 4
                                       : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

/// Where the game's texts come from: the tables, templates and scenes, whole (not their
/// readmes), and the string
/// literals of the game code.
std::map<char32_t, std::string> ShownCharacters() {
    std::map<char32_t, std::string> where;
    auto add = [&](const std::string& text, const std::string& file) {
        for (char32_t c : CodePoints(text)) {
            if (c >= 0x20 && c != 0x7F) where.emplace(c, file);
        }
    };
    const fs::path src = MW_SOURCE_DIR;
    for (const char* dir : {"assets/data", "assets/Prefabs", "assets/Scenes"}) {
        for (auto& e : fs::recursive_directory_iterator(src / dir)) {
            if (e.is_regular_file() && e.path().extension() != ".md")  // readmes are not shown
                add(Read(e.path()), e.path().string());
        }
    }
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    for (const char* dir : {"game", "content", "hints", "scenes", "core", "data"}) {
        if (!fs::is_directory(src / dir)) continue;
        for (auto& e : fs::recursive_directory_iterator(src / dir)) {
            const auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string code = Read(e.path());
            for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
                add((*it)[1].str(), e.path().string());
        }
    }
    return where;
}

class FontGlyphs : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font = TTF_OpenFont((std::string(MW_TEST_ASSETS) + "/Fonts/Maru.ttf").c_str(), 32);
        ASSERT_NE(font, nullptr) << TTF_GetError();
    }
    void TearDown() override {
        if (font) TTF_CloseFont(font);
        TTF_Quit();
    }
    TTF_Font* font = nullptr;
};

TEST_F(FontGlyphs, EveryCharacterOfEveryTextIsInTheFont) {
    const auto shown = ShownCharacters();
    ASSERT_GT(shown.size(), 200u) << "the texts were not found";
    for (const auto& [c, file] : shown) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
            << "U+" << std::hex << static_cast<unsigned>(c) << " from " << file;
    }
}

TEST_F(FontGlyphs, CharactersNoTextUsesAreLeftOut) {
    // The font is cut down: a common character that no text of the game holds is not in it.
    const auto shown = ShownCharacters();
    int absent = 0;
    for (char32_t c : {U'鬱', U'龍', U'薔', U'薇', U'魑'}) {
        if (shown.count(c)) continue;
        EXPECT_FALSE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
            << static_cast<unsigned>(c);
        ++absent;
    }
    EXPECT_GT(absent, 0);
}

TEST(Fonts, EveryFontALabelNamesIsShippedAndNoOther) {
    std::set<std::string> named{"Maru"};  // a label's default face
    const std::regex field(R"re("font"\s*:\s*"([^"]+)")re");
    const fs::path src = MW_SOURCE_DIR;
    for (const char* dir : {"assets/Prefabs", "assets/Scenes"}) {
        for (auto& e : fs::recursive_directory_iterator(src / dir)) {
            if (!e.is_regular_file()) continue;
            const std::string text = Read(e.path());
            for (std::sregex_iterator it(text.begin(), text.end(), field), end; it != end; ++it)
                named.insert((*it)[1].str());
        }
    }
    std::set<std::string> shipped;
    for (auto& e : fs::directory_iterator(fs::path(MW_TEST_ASSETS) / "Fonts")) {
        const auto ext = e.path().extension();
        if (ext == ".ttf" || ext == ".otf") shipped.insert(e.path().stem().string());
    }
    EXPECT_EQ(shipped, named);
}

}  // namespace
