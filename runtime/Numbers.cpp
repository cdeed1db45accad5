/*
 * Parses numbers in two steps: a hand-written scan first decides whether the spelling is allowed,
 * then std::from_chars converts the text and reports values that do not fit. The range check comes
 * last, on the converted value. Every refusal is an empty optional, so callers cannot tell bad
 * spelling from a value out of range.
 */
#include "runtime/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace rt {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits from `at`; returns the index after them.
size_t skipDigits(std::string_view t, size_t at) {
    while (at < t.size() && isDigit(t[at])) ++at;
    return at;
}

}  // namespace

std::optional<int64_t> parseInteger(std::string_view text, int64_t min, int64_t max) {
    const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::string_view digits = text.substr(sign);
    // An empty text and a lone "-" both leave no digits and are refused here.
    if (digits.empty() || skipDigits(digits, 0) != digits.size()) return std::nullopt;
    // "007" and "-07" stop here, while a single "0" passes because of the length test.
    if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
    if (sign && digits == "0") return std::nullopt;
    int64_t value = 0;
    // Converts from `text`, sign included, so that the lowest int64_t, whose positive counterpart
    // does not fit, can still be read.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<int32_t> parseInt32(std::string_view text) {
    auto v = parseInteger(text, std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max());
    if (!v) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<double> parseDecimal(std::string_view text, double min, double max) {
    size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t intStart = at;
    at = skipDigits(text, at);
    // A digit is required before the point, and below also after it: ".5" and "5." are refused,
    // "0.5" passes.
    if (at == intStart) return std::nullopt;
    if (at < text.size() && text[at] == '.') {
        const size_t fracStart = ++at;
        at = skipDigits(text, at);
        if (at == fracStart) return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        // Only '-' is skipped, so "1e-3" passes while "1e+3" finds no exponent digits and is
        // refused.
        if (at < text.size() && text[at] == '-') ++at;
        const size_t expStart = at;
        at = skipDigits(text, at);
        if (at == expStart) return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out of double's range is result_out_of_range; a value that made it is checked below.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

int32_t saturatingAdd(int32_t a, int32_t b) {
    // The sum is taken in 64 bits, where two 32-bit values cannot overflow: 2147483647 + 1 becomes
    // 2147483648 and is then held at 2147483647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace rt
