/*
 * Turns a hex colour string into float channels, checking the whole string first so that a refused
 * one leaves `out` untouched.
 */
#include "runtime/Math.h"

#include <cctype>
#include <cstdlib>

namespace rt {

bool Color::parse(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    auto channel = [&](size_t at) {
        return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.f;
    };
    // "#ff8000" gives r = 1, g = 128/255 (about 0.502), b = 0 and a = 1.
    out.r = channel(1);
    out.g = channel(3);
    out.b = channel(5);
    out.a = text.size() == 9 ? channel(7) : 1.f;
    return true;
}

}  // namespace rt
