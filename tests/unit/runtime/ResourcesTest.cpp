// The resource loader: files by resource path below the assets folder.
#include "runtime/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>

#include "runtime/LoadError.h"
#include "tests/unit/runtime/RuntimeTestSupport.h"

namespace rt::test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

/// A WAVE file of a tenth of a second of silence (mono, 16 bits, 8000 Hz).
std::string silentWav() {
    // The bytes are laid out by hand, so each size field has to agree with what follows it.
    std::string s;
    auto put = [&s](std::uint32_t v, int bytes) {
        // Writes the low byte first, as WAVE files store numbers: put(8000, 4) has 0x1F40 and
        // appends 40 1F 00 00.
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    s += "RIFF";
    put(0, 4);
    s += "WAVEfmt ";
    // The 16 bytes of the format chunk: PCM (1), one channel, 8000 samples a second, 16000 bytes a
    // second (8000 x 2), 2 bytes per sample frame and 16 bits per sample.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    s += "data";
    // 1600 bytes are 800 samples of 2 bytes, which last 0.1 s at 8000 Hz. The number must equal
    // the count of zero bytes appended below.
    put(1600, 4);
    s.append(1600, '\0');
    return s;
}

// Gives each test a loader over an empty temporary folder, so a test writes the files it needs and
// knows that nothing else is there.
class ResourcesTest : public ::testing::Test {
  protected:
    // Silencing the echo does not stop the log from recording: tests below still read its entries.
    ResourcesTest() : resources(dir.path(), audio, log) { log.echoLevel = Log::Silent; }
    // Declaration order matters: members are built from top to bottom, and `resources` is
    // constructed from the three above it. It is also destroyed first, while they still exist.
    TempDir dir;
    HeadlessAudio audio;
    Log log;
    Resources resources;
};

// The same loader is asked again after each write, so problem() has to look at the folder anew on
// every call and not keep its first answer.
TEST_F(ResourcesTest, ProblemSaysWhatTheAssetsFolderLacks) {
    ASSERT_TRUE(resources.problem().has_value());
    // Both parts are missing at this point; the Scenes folder is the one named first.
    EXPECT_THAT(*resources.problem(), HasSubstr("no Scenes folder"));
    dir.write("Scenes/TitleScene.json", "{}");
    ASSERT_TRUE(resources.problem().has_value());
    EXPECT_THAT(*resources.problem(), HasSubstr("config/settings.json"));
    dir.write("config/settings.json", "{}");
    EXPECT_FALSE(resources.problem().has_value());

    // Constructing a loader on an absent folder must not throw. The caller learns of it from
    // problem().
    Resources nowhere(dir.file("absent"), audio, log);
    ASSERT_TRUE(nowhere.problem().has_value());
    EXPECT_THAT(*nowhere.problem(), HasSubstr("does not exist"));
}

TEST_F(ResourcesTest, JsonIsReadOnceAndItsErrorsNameTheFile) {
    dir.write("data/table.json", R"({"rows": 3})");
    EXPECT_EQ(resources.json("data/table.json").at("rows"), 3);
    // The file changes on disk between the two reads, so getting 3 again shows that the second
    // answer did not come from the file.
    dir.write("data/table.json", R"({"rows": 4})");
    EXPECT_EQ(resources.json("data/table.json").at("rows"), 3) << "cached";
    try {
        resources.json("data/absent.json");
        // Reached when json() returns normally. ADD_FAILURE records the failure without throwing,
        // so the handler below does not swallow it.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("data/absent.json"));
    }
}

TEST_F(ResourcesTest, TextReadsAWholeFileByteForByte) {
    // The tab, the CRLF, the lone LF and the multi-byte characters would each reveal a read that
    // translates line ends or changes the encoding.
    const std::string tsv = "id\tname\r\n1\t懐中電灯\n";
    dir.write("data/items.tsv", tsv);
    ASSERT_TRUE(resources.text("data/items.tsv").has_value());
    EXPECT_EQ(*resources.text("data/items.tsv"), tsv);
    // A missing text file is an empty optional, whereas json() throws for a missing file.
    EXPECT_FALSE(resources.text("data/none.tsv").has_value());
    EXPECT_TRUE(resources.exists("data/items.tsv"));
    EXPECT_FALSE(resources.exists("data/none.tsv"));
}

TEST_F(ResourcesTest, FontsAreTrueTypeOrOpenType) {
    // A single letter is no font, so fontFile() must go by the file's presence and not by its
    // contents.
    dir.write("Fonts/Gothic.otf", "x");
    dir.write("Fonts/Maru.ttf", "x");
    EXPECT_EQ(resources.fontFile("Gothic"), dir.file("Fonts/Gothic.otf"));
    EXPECT_EQ(resources.fontFile("Maru"), dir.file("Fonts/Maru.ttf"));
    // With neither file present the answer is still a path, the .ttf one, although nothing exists
    // there.
    EXPECT_EQ(resources.fontFile("None"), dir.file("Fonts/None.ttf"));
}

TEST_F(ResourcesTest, ABrokenAtlasIndexIsLoggedByNameAndGivesNoSprites) {
    // A valid sprite list shared by the cases whose fault lies elsewhere, so that the sprite
    // itself cannot be the reason for the refusal.
    const std::string sprite =
        R"("sprites": [{"name": "x", "page": 0, "x": 0, "y": 0, "w": 1, "h": 1}])";
    // Each index is paired with the part of the message that locates its fault. The limits quoted
    // follow from the index: with one page the page number runs "from 0 to 0", and a sprite at x
    // 8000 may be at most 192 wide, which puts the furthest right edge at 8192.
    const struct {
        const char* name;
        std::string index;
        const char* message;
    } cases[] = {
        {"Garbled", R"({"pages": [)", "does not parse"},
        {"MissingPage", R"({"pages": ["A.0.png"], "sprites": [{"name": "x", "page": 3,
            "x": 0, "y": 0, "w": 1, "h": 1}]})",
         "sprites[0]: page: expected a whole number from 0 to 0"},
        {"ZeroDensity", R"({"density": 0, "pages": ["A.0.png"], )" + sprite + "}",
         "density: expected a number"},
        {"PagesOfTheWrongType", R"({"pages": "A.0.png", )" + sprite + "}",
         "pages: expected an array"},
        {"PageOutsideTheFolder", R"({"pages": ["../../A.0.png"], )" + sprite + "}",
         "pages[0]: expected the file name of a .png beside the index"},
        {"PageNotAPicture", R"({"pages": ["A.0.txt"], )" + sprite + "}", "pages[0]: expected"},
        {"SpriteOfNoWidth", R"({"pages": ["A.0.png"], "sprites": [{"name": "x", "page": 0,
            "x": 0, "y": 0, "w": 0, "h": 1}]})",
         "sprites[0]: w: expected a whole number from 1"},
        {"SpriteBeyondThePage", R"({"pages": ["A.0.png"], "sprites": [{"name": "x", "page": 0,
            "x": 8000, "y": 0, "w": 500, "h": 1}]})",
         "sprites[0]: w: expected a whole number from 1 to 192"},
        {"SpriteAtAFraction", R"({"pages": ["A.0.png"], "sprites": [{"name": "x", "page": 0,
            "x": 0.5, "y": 0, "w": 1, "h": 1}]})",
         "sprites[0]: x: expected a whole number"},
        {"SpriteNamedTwice", R"({"pages": ["A.0.png"], "sprites": [{"name": "x", "page": 0,
            "x": 0, "y": 0, "w": 1, "h": 1}, {"name": "x", "page": 0, "x": 4, "y": 0, "w": 1,
            "h": 1}]})",
         "sprites[1]: name: expected a name no other sprite of the atlas has"},
        {"ViewsNotAnObject", R"({"pages": ["A.0.png"], "views": [0], )" + sprite + "}",
         "views: expected an object"},
        {"ViewPagesNotAnArray", R"({"pages": ["A.0.png"], "views": {"Room3": 0}, )" + sprite + "}",
         "views.Room3: expected an array of page numbers"},
        {"ViewPageBeyondThePages",
         R"({"pages": ["A.0.png"], "views": {"Room3": [1]}, )" + sprite + "}",
         "views.Room3: expected a page number below 1"},
        {"MisspeltKey", R"({"pages": ["A.0.png"], "sprite": []})", "unknown key \"sprite\""},
        {"NotAnObject", R"([1, 2])", "expected a JSON object"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        // A path of its own per case, so that no result kept from one index can answer for the
        // next.
        const std::string path = std::string("Images/") + k.name;
        dir.write(path + ".atlas.json", k.index);
        // Emptied so that the last entry read below belongs to this case.
        log.clear();
        EXPECT_EQ(resources.atlas(path), nullptr);
        // The last log entry is read after this second lookup, so asking for a sprite of the
        // broken atlas must not bury the reason under another message.
        EXPECT_EQ(resources.sprite(path + "/x"), nullptr);
        // back() on an empty list is undefined, so a silent refusal ends the whole test here, with
        // the remaining cases unrun.
        ASSERT_FALSE(log.entries().empty());
        EXPECT_THAT(log.entries().back().text, HasSubstr(path + ".atlas.json"));
        EXPECT_THAT(log.entries().back().text, HasSubstr(k.message));
    }
}

TEST_F(ResourcesTest, AFileOnItsWayIsNotYetThereNeitherReportedNorRememberedAsMissing) {
    const std::string sprite =
        R"("sprites": [{"name": "a", "page": 0, "x": 0, "y": 0, "w": 1, "h": 1}])";
    // This atlas is on disk and not announced as late, so it has to stay listed while the others
    // are awaited.
    dir.write("Images/Here.atlas.json", R"({"pages": ["Here.0.png"], )" + sprite + "}");
    // The first list holds the files still to come, with their extensions; the second names the
    // scenes that may open before those files are there.
    resources.expectLater({"Sounds/BGM/game.wav", "Images/Late.atlas.json", "Images/Late.0.png"},
                          {"TitleScene"});
    EXPECT_FALSE(resources.complete());
    EXPECT_TRUE(resources.clipArriving("Sounds/BGM/game"));
    // Not in the list of expected files, so it is not arriving, even though it is just as absent
    // as the other clip.
    EXPECT_FALSE(resources.clipArriving("Sounds/BGM/Title"));
    // These early lookups are the point of the test: each misses, and none may leave a remembered
    // miss that would hide the file after arrived().
    EXPECT_EQ(resources.clip("Sounds/BGM/game"), nullptr);
    EXPECT_EQ(resources.atlas("Images/Late"), nullptr);
    EXPECT_THAT(resources.atlasPaths(), ::testing::ElementsAre("Images/Here"));
    EXPECT_TRUE(resources.sceneReady("TitleScene"));
    EXPECT_FALSE(resources.sceneReady("GameScene"));
    EXPECT_TRUE(log.entries().empty()) << "nothing on its way is reported";

    // The page writes the files into the folder, then says so.
    dir.write("Sounds/BGM/game.wav", silentWav());
    dir.write("Images/Late.atlas.json", R"({"pages": ["Late.0.png"], )" + sprite + "}");
    // The sprite lookup below succeeds with a header alone, so it must not need the page's pixels.
    // The 1 x 1 sprite at 0,0 fits the 8 x 8 page.
    dir.write("Images/Late.0.png", pngHeader(8, 8));
    // Comes after the writes: it ends the waiting for the whole batch, and from then on a file
    // that is absent counts as missing.
    resources.arrived();
    EXPECT_TRUE(resources.complete());
    EXPECT_FALSE(resources.clipArriving("Sounds/BGM/game"));
    EXPECT_NE(resources.clip("Sounds/BGM/game"), nullptr) << "the early miss was not remembered";
    EXPECT_NE(resources.sprite("Images/Late/a"), nullptr);
    EXPECT_THAT(resources.atlasPaths(), ::testing::ElementsAre("Images/Here", "Images/Late"));
    // No scene file is written in this test, so readiness follows from what is still awaited and
    // not from the scene's own file.
    EXPECT_TRUE(resources.sceneReady("GameScene"));

    // Nothing on its way (the desktop): a missing clip is reported and remembered, as before.
    EXPECT_EQ(resources.clip("Sounds/BGM/none"), nullptr);
    // Writing the file after the miss no longer helps, the opposite of the awaited clip above.
    dir.write("Sounds/BGM/none.wav", silentWav());
    EXPECT_EQ(resources.clip("Sounds/BGM/none"), nullptr);
}

TEST_F(ResourcesTest, APathThatLeavesTheAssetsFolderIsRefused) {
    // Lies one level above the folder that `inner` gets below, so "../inside.json" leads to a real
    // file and its refusal cannot be put down to absence.
    dir.write("inside.json", "{}");
    const struct {
        const char* path;
        bool allowed;
    } cases[] = {
        {"Prefabs/Room1/Room1.json", true}, {"../inside.json", false},
        {"Prefabs/../../x.json", false},    {"/etc/passwd", false},
        {"Prefabs//Room1.json", false},     {"Prefabs/./Room1.json", false},
        {"Prefabs\\Room1.json", false},     {"", false},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.path);
        // The check works on the text of the path alone: the allowed path passes although no such
        // file was written.
        EXPECT_EQ(Resources::pathProblem(k.path).has_value(), !k.allowed);
    }
    // The loaders go through the same check, so that no file outside the folder is read.
    std::filesystem::create_directories(dir.file("assets"));
    Resources inner(dir.file("assets"), audio, log);
    // Every loader refuses in its own way: false, an empty optional, an exception, a null pointer
    // or an empty string. The font lookup differs here from a font that is merely absent, which
    // still gives a .ttf path.
    EXPECT_FALSE(inner.exists("../inside.json"));
    EXPECT_FALSE(inner.text("../inside.json").has_value());
    EXPECT_THROW(inner.json("../inside.json"), LoadError);
    EXPECT_EQ(inner.atlas("../inside"), nullptr);
    EXPECT_EQ(inner.clip("../inside"), nullptr);
    EXPECT_EQ(inner.fontFile("../inside"), "");
}

TEST_F(ResourcesTest, OnlyRegularFilesOfABoundedSizeAreRead) {
    // One byte over the limit, the smallest file that must be refused.
    dir.write("data/big.tsv", std::string(Resources::kMaxTableBytes + 1, 'x'));
    std::filesystem::create_directories(dir.file("data/folder.tsv"));
    // A named pipe with no writer. If its creation failed, the case below would report a missing
    // file instead, hence the assertion.
    ASSERT_EQ(mkfifo(dir.file("data/pipe.tsv").c_str(), 0600), 0);
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"data/big.tsv", "data/big.tsv: larger than"},
        {"data/folder.tsv", "data/folder.tsv: not a regular file"},
        {"data/pipe.tsv", "data/pipe.tsv: not a regular file"},  // opening it would block
        {"data/none.tsv", "data/none.tsv: file not found"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.path);
        // Fresh strings for each case, so that a message left from the previous one cannot satisfy
        // the check.
        std::string out, error;
        EXPECT_FALSE(resources.read(k.path, Resources::kMaxTableBytes, out, error));
        EXPECT_THAT(error, HasSubstr(k.message));
    }
}

TEST_F(ResourcesTest, JsonNestedBeyondTheLimitIsRefusedBeforeParsing) {
    // One level past the limit, so the test follows the constant when it changes. The "128"
    // expected in the message below is written out and does not.
    const int deep = kMaxJsonDepth + 1;
    dir.write("deep.json", "\n" + std::string(deep, '[') + std::string(deep, ']'));
    // Objects have to count as nesting just as arrays do: 5000 of them, each the value of the
    // previous one's "a".
    dir.write("deepobjects.json", [&] {
        std::string s;
        for (int i = 0; i < 5000; ++i) s += "{\"a\": ";
        return s + "1" + std::string(5000, '}');
    }());
    // Brackets inside strings are text, not nesting.
    dir.write("brackets.json", "{\"a\": \"" + std::string(1000, '[') + "\\\"[\"}");
    // The lambda turns the exception into its text, so that one matcher can check the file, the
    // line and the limit together. Without an exception it yields a text that fails the match.
    EXPECT_THAT(
        [&] {
            try {
                resources.json("deep.json");
            } catch (const LoadError& e) {
                return std::string(e.what());
            }
            return std::string("no error");
        }(),
        AllOf(HasSubstr("deep.json: line 2: nests deeper than"), HasSubstr("128")));
    EXPECT_THROW(resources.json("deepobjects.json"), LoadError);
    // The value is 1000 brackets, an escaped quote and one more bracket, 1002 characters. The
    // depth check must skip the escaped quote: taking it for the end of the string would make it
    // misread what follows.
    EXPECT_EQ(resources.json("brackets.json").at("a").get<std::string>().size(), 1002u);
}

}  // namespace
}  // namespace rt::test
