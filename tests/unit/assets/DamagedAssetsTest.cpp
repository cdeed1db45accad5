// The game run on damaged copies of its assets: every case ends in one message naming the file,
// then exit status 2 for a file the game cannot run without, or a working game without the
// damaged piece. None aborts, hangs or runs out of memory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "tests/support/AssetCopy.h"
#include "tests/support/ChildRun.h"
#include "tests/support/GameHarness.h"

namespace game::test {
namespace {

using ::testing::HasSubstr;

// Damage done to a file: original bytes in, damaged bytes out.
using Damage = std::function<std::string(const std::string&)>;

// Replaces the first occurrence, and only if it lies in the header line; otherwise the text comes
// back unchanged. The names are captured by copy because the returned function is called after the
// arguments are gone.
Damage renameColumn(const std::string& from, const std::string& to) {
    return [=](std::string s) {
        const size_t at = s.find(from);
        if (at != std::string::npos && at < s.find('\n')) s.replace(at, from.size(), to);
        return s;
    };
}

// Cuts the tab-separated cell number `index`, counted from 0, out of each line, header included:
// with index 1, a line of the cells a, b and c becomes a and c. A last line without a newline gets
// one.
Damage dropColumn(int index) {
    return [=](const std::string& s) {
        std::string out, line;
        for (size_t start = 0; start < s.size();) {
            size_t end = s.find('\n', start);
            if (end == std::string::npos) end = s.size();
            line = s.substr(start, end - start);
            start = end + 1;
            std::string cells;
            int i = 0;
            for (size_t c = 0;; ++i) {
                const size_t tab = line.find('\t', c);
                if (i != index) {
                    cells += (cells.empty() ? "" : "\t") +
                             line.substr(c, tab == std::string::npos ? tab : tab - c);
                }
                if (tab == std::string::npos) break;
                c = tab + 1;
            }
            out += cells + "\n";
        }
        return out;
    };
}

// The new text is a row of its own only if the file already ends in a newline; otherwise it would
// lengthen the last row.
Damage appendLine(const std::string& line) {
    return [=](const std::string& s) { return s + line + "\n"; };
}

Damage replaceWith(const std::string& text) {
    return [=](const std::string&) { return text; };
}

// Each opening has its closing, so the text is valid JSON and only its depth can be refused. Two
// levels give [[1]] for '[' and {"a": {"a": 1}} for any other character.
Damage deepNesting(char open, int levels) {
    return [=](const std::string&) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += open == '[' ? "[" : "{\"a\": ";
        s += "1";
        for (int i = 0; i < levels; ++i) s += open == '[' ? "]" : "}";
        return s;
    };
}

// A PNG page whose header claims `w` x `h` pixels, the rest of the file as it was.
Damage claimSize(uint32_t w, uint32_t h) {
    // A PNG starts with an 8-byte signature, then the length and type of its header chunk, 4 bytes
    // each, so the width begins at byte 16 and the height at byte 20. Both are stored with the
    // highest byte first: 1 << 30 becomes 40 00 00 00 in hexadecimal. The input must have at least
    // 24 bytes.
    return [=](std::string s) {
        for (int i = 0; i < 4; ++i) {
            s[16 + i] = static_cast<char>((w >> (24 - 8 * i)) & 0xff);
            s[20 + i] = static_cast<char>((h >> (24 - 8 * i)) & 0xff);
        }
        return s;
    };
}

class DamagedAssets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // One copy serves the whole suite, so a test must put back each file it damages.
        copy_ = std::make_unique<AssetCopy>(MW_TEST_ASSETS);
        // Long enough for the scene to build its first view, then a picture, so that the
        // atlas pages are decoded too.
        script_ = copy_->path() + "/run.mws";
        copy_->replace("run.mws", "frames 120\nscreenshot shot\n");
    }
    static void TearDownTestSuite() { copy_.reset(); }
    static std::unique_ptr<AssetCopy> copy_;
    static std::string script_;
};
std::unique_ptr<AssetCopy> DamagedAssets::copy_;
std::string DamagedAssets::script_;

TEST_F(DamagedAssets, EachCaseEndsInOneMessageNamingTheFileAndNeitherAbortsNorHangs) {
    const struct {
        const char* name;
        const char* file;
        Damage damage;
        const char* scene;  // where the run goes, so that the damaged file is loaded
        int exitCode;
        // Looked for as a substring, so an entry may stop before a detail such as the limit's
        // value, which can then change without touching the table.
        const char* message;
    } cases[] = {
        {"ItemsColumnRenamed", "data/items.tsv", renameColumn("itemName_en", "itemNameEn"),
         "TitleScene", 2, "data/items.tsv: line 1: the header has no column \"itemName_en\""},
        {"ItemsColumnMissing", "data/items.tsv", dropColumn(0), "TitleScene", 2,
         "data/items.tsv: line 1: the header has no column \"itemNumber\""},
        {"TapTextsBadUtf8", "data/taptexts.tsv", appendLine("Bad\t0\t\xE3\x81\tx\t\t\t0"),
         "TitleScene", 2, "data/taptexts.tsv: line"},
        {"TapTextsColumnRenamed", "data/taptexts.tsv", renameColumn("text_en", "english"),
         "TitleScene", 2, "data/taptexts.tsv: line 1: the header has no column \"text_en\""},
        {"UiTextsBadUtf8", "data/ui_texts.tsv", appendLine("Bad\t\xFF\tx"), "TitleScene", 2,
         "data/ui_texts.tsv: line"},
        {"UiTextsColumnMissing", "data/ui_texts.tsv", dropColumn(2), "TitleScene", 2,
         "data/ui_texts.tsv: line 1: the header has no column \"text_en\""},
        {"RoomsColumnRenamed", "data/rooms.tsv", renameColumn("doors", "door"), "TitleScene", 2,
         "data/rooms.tsv: line 1: the header has no column \"doors\""},
        {"ItemsNumberWithPlus", "data/items.tsv",
         appendLine("+31\tx\tx\t\tItem_1\tItemGet_1\t\t0\t-1\t-1"), "TitleScene", 2,
         "data/items.tsv: line 32: itemNumber"},
        {"ItemsLongLine", "data/items.tsv", appendLine(std::string(1 << 20, 'x')), "TitleScene", 2,
         "data/items.tsv: larger than"},
        {"ItemsLongRow", "data/items.tsv", appendLine("31\t" + std::string(100000, 'x')),
         "TitleScene", 2, "data/items.tsv: line 32 is longer than"},
        {"SettingsAnArray", "config/settings.json", replaceWith("[1, 2]"), "TitleScene", 2,
         "config/settings.json: expected a JSON object"},
        {"SettingsANumber", "config/settings.json", replaceWith("42"), "TitleScene", 2,
         "config/settings.json: expected a JSON object"},
        {"SettingsNull", "config/settings.json", replaceWith("null"), "TitleScene", 2,
         "config/settings.json: expected a JSON object"},
        {"SettingsFieldANumber", "config/settings.json", replaceWith(R"({"push": {"appId": 5}})"),
         "TitleScene", 2, "config/settings.json: push.appId: expected a string"},
        {"SettingsSectionAString", "config/settings.json", replaceWith(R"({"links": "https://x"})"),
         "TitleScene", 2, "config/settings.json: links: expected an object of strings"},
        {"SettingsDeep", "config/settings.json", deepNesting('[', 5000), "TitleScene", 2,
         "config/settings.json: line 1: nests deeper than"},
        {"SceneDeepArrays", "Scenes/TitleScene.json", deepNesting('[', 5000), "TitleScene", 2,
         "Scenes/TitleScene.json: line 1: nests deeper than"},
        {"SceneDeepObjects", "Scenes/HintScene.json", deepNesting('{', 5000), "TitleScene", 2,
         "Scenes/HintScene.json: line 1: nests deeper than"},
        {"TemplateDeepArrays", "Prefabs/Room1/Room1.json", deepNesting('[', 5000), "GameScene", 0,
         "Prefabs/Room1/Room1.json: line 1: nests deeper than"},
        {"TemplateMisspeltKey", "Prefabs/Room1/Room1.json",
         [](std::string s) { return s.replace(s.find('{'), 1, "{\"postion\": [0, 0], "); },
         "GameScene", 0, "Prefabs/Room1/Room1.json: Room1: unknown key \"postion\""},
        {"PageClaimsHugeSize", "Images/Title_Texture.0.png", claimSize(1u << 30, 1u << 30),
         "TitleScene", 0, "Images/Title_Texture.0.png: claims 1073741824 x 1073741824 pixels"},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The damage is worked out from the file's current content, which is the shipped one as
        // long as the previous case restored it.
        copy_->replace(k.file, k.damage(copy_->read(k.file)));
        // A new folder for each case, so no save data carries over from the run before; it also
        // takes the screenshot and is removed at the end of the pass.
        TempDir save;
        const ChildRun run = ChildRun::Run(
            {MW_GAME_EXE, "--headless", "--assets", copy_->path(), "--save-dir", save.path(),
             "--scene", k.scene, "--script", script_, "--screenshot-dir", save.path()},
            60);
        // Restored before the checks, so the next case runs with a single damaged file whatever
        // this one's outcome.
        copy_->restore(k.file);
        EXPECT_FALSE(run.timedOut);
        // An abort ends the child by a signal and would show here, apart from a wrong exit code.
        // The checks do not stop the loop, so the remaining cases still run.
        EXPECT_EQ(run.signal, 0) << run.Describe() << "\n" << run.output;
        EXPECT_EQ(run.exitCode, k.exitCode) << run.output;
        EXPECT_THAT(run.output, HasSubstr(k.message));
    }
}

}  // namespace
}  // namespace game::test
