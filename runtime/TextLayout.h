#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rt {

/// Line breaking for labels: explicit newlines, words of Latin letters kept whole, a break
/// allowed between any two Japanese characters except before closing marks and small kana
/// (they hang at the line's end) and after opening brackets.
class TextLayout {
  public:
    using Measure = std::function<float(const std::string&)>;

    /// Splits UTF-8 `text` into lines no wider than `width` (0: only explicit newlines).
    static std::vector<std::string> wrap(const std::string& text, float width,
                                         const Measure& measure);
    /// Rough width used when no font is loaded: full-width characters are `px` wide, others half.
    static float approximateWidth(const std::string& text, float px);
    /// Splits UTF-8 into code points (invalid bytes become U+FFFD).
    static std::vector<char32_t> decode(const std::string& text);
    static std::string encode(char32_t cp);
};

}  // namespace rt
