/*
 * Breaks UTF-8 text into lines for a given width. wrap() decodes the text to code points, groups
 * them into words, spaces and single characters, and fills each line greedily, encoding every
 * candidate back to UTF-8 for the caller's measure function. Two character tables keep closing
 * marks from starting a line and opening brackets from ending one, so a line can come out wider
 * than asked.
 */
#include "runtime/TextLayout.h"

#include <string_view>

namespace rt {

namespace {

// Characters that stay together as one word. The last range, U+00C0 to U+024F, takes in accented
// Latin letters.
bool isWordChar(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           c == '\'' || c == '-' || c == '.' || c == ',' || c == '!' || c == '?' || c == ':' ||
           c == ';' || c == '"' || c == ')' || c == '(' || (c >= 0xC0 && c < 0x250);
}

// Characters that may not begin a line.
bool noLineStart(char32_t c) {
    static constexpr std::u32string_view s =
        U"、。，．・：；？！ー…‥」』）］｝〉》】〕ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ～〜"
        U"！？,.!?)]}";
    return s.find(c) != std::u32string_view::npos;
}

// Characters that may not end a line.
bool noLineEnd(char32_t c) {
    static constexpr std::u32string_view s = U"「『（［｛〈《【〔([{";
    return s.find(c) != std::u32string_view::npos;
}

// A piece that is added to a line whole: a word, one space or one other character.
struct Unit {
    std::u32string text;
    bool space = false;
};

std::string toUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) out += TextLayout::encode(c);
    return out;
}

}  // namespace

std::vector<char32_t> TextLayout::decode(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length: 0 is one byte, 110 two, 1110 three, 11110
        // four. Anything else, such as a stray continuation byte, gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: for E3 81 82 it is 0x7F >> 3 = 0x0F, leaving 3,
        // and the next two bytes make it 0xC1 and then 0x3042.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not characters.
        static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) ok = false;
        out.push_back(ok ? cp : 0xFFFD);
        // A bad sequence costs one byte, not its claimed length, so a good character right after a
        // broken lead byte is still read.
        i += ok ? len : 1;
    }
    return out;
}

// Expects a value that decode() can return; the range is not checked.
std::string TextLayout::encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// Half a `px` below U+2E80 and for half-width forms, a whole one otherwise: "Aあ" at 20 is 10 + 20
// = 30.
float TextLayout::approximateWidth(const std::string& text, float px) {
    float w = 0;
    for (char32_t c : decode(text)) {
        const bool halfWidthForm = c >= 0xFF61 && c <= 0xFFDC;  // half-width kana and hangul
        w += c < 0x2E80 || halfWidthForm ? px * 0.5f : px;
    }
    return w;
}

std::vector<std::string> TextLayout::wrap(const std::string& text, float width,
                                          const Measure& measure) {
    std::vector<std::string> lines;
    const auto cps = decode(text);
    // Starts with one paragraph, so empty text still gives one empty line.
    std::vector<std::vector<Unit>> paragraphs(1);
    for (size_t i = 0; i < cps.size();) {
        const char32_t c = cps[i];
        if (c == '\n') {
            paragraphs.emplace_back();
            ++i;
        } else if (c == ' ') {
            paragraphs.back().push_back({U" ", true});
            ++i;
        } else if (isWordChar(c)) {
            Unit u;
            while (i < cps.size() && isWordChar(cps[i])) u.text += cps[i++];
            paragraphs.back().push_back(u);
        } else {
            paragraphs.back().push_back({std::u32string(1, c), false});
            ++i;
        }
    }
    for (auto& units : paragraphs) {
        // Without a width only line feeds break the text; spaces stay and nothing is measured.
        if (width <= 0) {
            std::u32string all;
            for (auto& u : units) all += u.text;
            lines.push_back(toUtf8(all));
            continue;
        }
        std::u32string line;
        for (size_t k = 0; k < units.size(); ++k) {
            const Unit& u = units[k];
            // Drops spaces at the start of a line, a paragraph's indentation included.
            if (line.empty() && u.space) continue;
            const std::u32string candidate = line + u.text;
            const bool fits = measure(toUtf8(candidate)) <= width;
            // A unit too wide for any line gets placed on an empty one, so the loop moves on. A
            // mark that may not begin a line stays on this one, past the width.
            if (fits || line.empty() || noLineStart(u.text.front())) {
                line = candidate;
                continue;
            }
            // Break before this unit; an opening bracket at the end moves down with it.
            std::u32string carry;
            while (!line.empty() && noLineEnd(line.back())) {
                carry.insert(carry.begin(), line.back());
                line.pop_back();
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            if (!line.empty()) lines.push_back(toUtf8(line));
            // With "例「" full and "字" next, "例" is stored and the new line starts as "「字". A space
            // at the break is dropped.
            line = carry + (u.space ? U"" : u.text);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // Reached for empty paragraphs too, so blank lines in the text are kept.
        lines.push_back(toUtf8(line));
    }
    return lines;
}

}  // namespace rt
