// Line breaking of label text: newlines, whole Latin words, Japanese rules.
#include "runtime/TextLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/Label.h"

namespace rt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// At 10 px: Latin letters are 5 wide, Japanese characters 10.
std::vector<std::string> wrap(const std::string& text, float width) {
    // The measuring function is passed in, so the breaking rules run on fixed numbers instead of a
    // real font: "hello" measures 25 and "あいう" 30.
    return TextLayout::wrap(
        text, width, [](const std::string& s) { return TextLayout::approximateWidth(s, 10); });
}

// One row of the table. A width of 0 means no wrapping by width, so only the newlines in the text
// split it.
struct WrapCase {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const WrapCase& k, std::ostream* os) {
    *os << k.name;
}

class TextLayoutWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextLayoutWrap, BreaksLinesByTheRules) {
    const WrapCase& k = GetParam();
    EXPECT_THAT(wrap(k.text, k.width), ElementsAreArray(k.lines));
}

// A line that measures exactly the width still fits: "OKです" is 10 + 20 = 30. Closing marks and
// small kana hang past the edge, so "あいう。" stays together at 40. An opening bracket moves down
// even where it would fit: "あい「" is 30, yet the break comes before the bracket. The case names
// become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutWrap,
    ::testing::Values(
        WrapCase{"NewlinesOnlyWithoutWidth", "ab\ncd\n\nef", 0, {"ab", "cd", "", "ef"}},
        WrapCase{"NewlinesAlsoWithWidth", "あい\nう", 100, {"あい", "う"}},
        WrapCase{"EverythingFits", "hello world", 100, {"hello world"}},
        WrapCase{"LatinWordsAreNotSplit", "hello world", 30, {"hello", "world"}},
        WrapCase{"ALongWordStaysWhole", "supercalifragilistic", 20, {"supercalifragilistic"}},
        WrapCase{"SpacesAtTheBreakAreDropped", "aa   bb", 15, {"aa", "bb"}},
        WrapCase{"WordWithPunctuationStaysWhole", "Hi, cat! ok", 30, {"Hi,", "cat!", "ok"}},
        WrapCase{"JapaneseBreaksBetweenCharacters", "あいうえお", 30, {"あいう", "えお"}},
        WrapCase{"FullStopNeverStartsALine", "あいう。えお", 30, {"あいう。", "えお"}},
        WrapCase{"CommaNeverStartsALine", "あいう、え", 30, {"あいう、", "え"}},
        WrapCase{"SmallKanaNeverStartsALine", "あいうっえ", 30, {"あいうっ", "え"}},
        WrapCase{"SmallKatakanaNeverStartsALine", "アイウャエ", 30, {"アイウャ", "エ"}},
        WrapCase{"ClosingBracketNeverStartsALine", "あいう」え", 30, {"あいう」", "え"}},
        WrapCase{"LongVowelMarkNeverStartsALine", "アイウーエ", 30, {"アイウー", "エ"}},
        WrapCase{"OpeningBracketNeverEndsALine", "あい「うえ", 30, {"あい", "「うえ"}},
        WrapCase{"TwoOpeningBracketsMoveDownTogether", "あ「『う", 30, {"あ", "「『う"}},
        WrapCase{"MixedLatinAndJapanese", "OKですか", 30, {"OKです", "か"}},
        WrapCase{"EmptyText", "", 30, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks rules that must hold at any width instead of exact lines, on a text that mixes brackets,
// Japanese marks and Latin words.
TEST(TextLayout, NoLineIsWiderThanTheWidthUnlessOneUnitIsWiderByItself) {
    const std::string text =
        "夜の病棟、白い猫は「鍵」を探している。Light the lamp, then open the door.";
    for (float width : {20.f, 35.f, 60.f, 100.f, 170.f}) {
        SCOPED_TRACE(width);
        std::string joined;
        for (auto& line : wrap(text, width)) {
            joined += line;
            if (TextLayout::approximateWidth(line, 10) > width) {
                // Only a hanging mark or a single unbreakable word may reach past the edge.
                const auto cps = TextLayout::decode(line);
                // Each of these marks takes three bytes in UTF-8.
                const bool hanging =
                    line.size() >= 3 &&
                    (line.ends_with("。") || line.ends_with("、") || line.ends_with("」"));
                // A line without a space may be one long word: "Light" measures 25 and has to
                // stand alone at width 20.
                EXPECT_TRUE(hanging || line.find(' ') == std::string::npos) << line;
                EXPECT_FALSE(cps.empty());
            }
            EXPECT_FALSE(line.starts_with("。") || line.starts_with("、") || line.starts_with("」"))
                << line;
            EXPECT_FALSE(line.ends_with("「")) << line;
        }
        // Spaces at a break are dropped, so both sides are compared without spaces. Going byte by
        // byte is fine, because no byte of a multi-byte UTF-8 character equals a space.
        std::string squeezed;
        for (char c : text) {
            if (c != ' ') squeezed += c;
        }
        std::string joinedSqueezed;
        for (char c : joined) {
            if (c != ' ') joinedSqueezed += c;
        }
        EXPECT_EQ(joinedSqueezed, squeezed) << "no character is lost or doubled";
    }
}

// Each byte that can't be part of a valid sequence counts as one code point, and decoding goes on
// at the next byte. "ab" with three bytes of a cut-off sequence gives 2 + 3 = 5, and in
// "\xE3\x41\x42" the letters A and B survive the bad lead byte.
TEST(TextLayout, InvalidUtf8NeitherCrashesNorSwallowsTheRest) {
    const struct {
        const char* name;
        std::string bytes;
        size_t codePoints;
    } cases[] = {
        {"lone continuation byte", "a\x80z", 3},
        {"truncated three-byte sequence", "\xE3\x81", 2},
        {"truncated at the very end", "ab\xF0\x9F\x98", 5},
        {"invalid lead byte", "\xFF\xFEz", 3},
        {"bad continuation", "\xE3\x41\x42", 3},
        {"overlong nul", std::string("\xC0\x80", 2), 2},
        {"surrogate half", "\xED\xA0\x80", 3},
        {"beyond the last code point", "\xF4\x90\x80\x80", 4},
        {"embedded nul", std::string("a\0b", 3), 3},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto cps = TextLayout::decode(k.bytes);
        EXPECT_EQ(cps.size(), k.codePoints);
        for (float width : {0.f, 5.f, 12.f}) {
            // Valid text right after the broken bytes shows whether the decoder takes too much: a
            // cut-off "\xE3\x81" is followed here by another lead byte, which must start its own
            // character.
            const auto lines = wrap(k.bytes + "あい", width);
            EXPECT_FALSE(lines.empty());
            EXPECT_TRUE(lines.back().ends_with("い"));
        }
        EXPECT_GT(TextLayout::approximateWidth(k.bytes, 10), 0);
    }
}

// The samples take one, two, three, three and four bytes in UTF-8.
TEST(TextLayout, DecodeAndEncodeRoundTripEveryLength) {
    for (char32_t cp : {U'A', U'\u00E9', U'\u3042', U'\uFF01', U'\U0001F431'}) {
        const std::string utf8 = TextLayout::encode(cp);
        EXPECT_THAT(TextLayout::decode(utf8), ElementsAre(cp));
    }
    // A round trip alone would also pass if both directions shared the same mistake, so one result
    // is compared with a literal.
    EXPECT_EQ(TextLayout::encode(U'\u3042'), "あ");
}

// At size 40 a half is 20, so "aあ" is 20 + 40 = 60. Half-width katakana count as halves, while the
// full-width exclamation mark and the emoji count as one each.
TEST(TextLayout, ApproximateWidthCountsFullWidthAsOneAndTheRestAsHalf) {
    const struct {
        const char* text;
        float width;
    } cases[] = {{"", 0},    {"abc", 60}, {"あいう", 120},   {"aあ", 60},
                 {"！", 40}, {"ｱｲ", 40},  {"\U0001F431", 40}};
    for (auto& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_FLOAT_EQ(TextLayout::approximateWidth(k.text, 40), k.width);
    }
}

TEST(TextLayout, ALabelWithoutARendererWrapsByTheApproximateWidth) {
    Label label;
    label.text = "あいうえお";
    label.fontSize = 10;
    label.box = {30, 100};
    EXPECT_THAT(label.lines(nullptr), ElementsAre("あいう", "えお"));
}

}  // namespace
}  // namespace rt::test
