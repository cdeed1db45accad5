// Whether a text holds Japanese script, for the tests that check what an English player sees.
#pragma once

#include <cstddef>
#include <string>

namespace game::test {

/// Hiragana, katakana, CJK ideographs, CJK punctuation or full-width forms anywhere in `s`.
inline bool HasJapanese(const std::string& s) {
    for (std::size_t i = 0; i + 2 < s.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        const auto b1 = static_cast<unsigned char>(s[i + 1]);
        if (b0 == 0xE3 && b1 >= 0x80 && b1 <= 0x83) return true;    // punctuation and kana
        if (b0 >= 0xE4 && b0 <= 0xE9) return true;                  // ideographs
        if (b0 == 0xEF && (b1 == 0xBC || b1 == 0xBD)) return true;  // full-width forms
    }
    return false;
}

}  // namespace game::test
