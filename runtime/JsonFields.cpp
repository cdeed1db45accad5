/*
 * Reads typed, range-checked values out of one JSON object and turns each mismatch into a
 * LoadError that says where it is, what was expected and what was found. The getters share a
 * pattern: return the fallback when `has` says no, otherwise check the type and limits before
 * converting. A value that is present but wrong therefore never falls back silently. `where_`
 * prefixes the messages, and most failures go through `fail`.
 */
#include "runtime/JsonFields.h"

#include <cmath>

#include "runtime/LoadError.h"

namespace rt {

namespace {
// std::to_string writes six decimals, so the zeros are trimmed for the message: 0.500000 becomes
// 0.5. For 10.000000 the trimming stops at the point, which is then dropped, leaving 10.
std::string range(double lo, double hi) {
    auto str = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return "from " + str(lo) + " to " + str(hi);
}
}  // namespace

JsonFields::JsonFields(const Json& object, std::string where)
    : j_(object), where_(std::move(where)) {
    if (!j_.is_object())
        throw LoadError(where_ + ": expected a JSON object, found " + shortForm(j_));
}

// Describes a found value for an error message. Objects and arrays are only named, since their
// text could be huge.
std::string JsonFields::shortForm(const Json& v) {
    switch (v.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::null:
            return "null";
        default:
            break;
    }
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw here and hide the error being reported.
    std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    // 37 characters plus the dots keep the result at 40.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Always throws. Getters such as `oneOf` and `colour` end with this call and have no return after
// it.
void JsonFields::fail(std::string_view key, const std::string& expected) const {
    const Json* v = j_.contains(key) ? &j_.at(key) : nullptr;
    throw LoadError(where_ + ": " + std::string(key) + ": expected " + expected +
                    (v ? ", found " + shortForm(*v) : std::string(", found nothing")));
}

// Throws at the first key not listed, so a misspelt optional key is reported instead of quietly
// leaving its fallback in force.
void JsonFields::allowOnly(std::initializer_list<std::string_view> keys) const {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
        bool known = false;
        for (auto k : keys) known = known || k == it.key();
        if (known) continue;
        std::string list;
        for (auto k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
        std::string key = it.key();
        if (key.size() > 40) key = key.substr(0, 37) + "...";
        throw LoadError(where_ + ": unknown key \"" + key + "\" (expected one of: " + list + ")");
    }
}

const Json& JsonFields::at(std::string_view key) const {
    if (!j_.contains(key)) fail(key, "a value");
    return j_.at(key);
}

float JsonFields::checkedNumber(const Json& v, float lo, float hi, const std::string& where) {
    if (!v.is_number())
        throw LoadError(where + ": expected a number " + range(lo, hi) + ", found " + shortForm(v));
    const double d = v.get<double>();
    // The limits are tested on the double, before narrowing, so a value such as 1e300 is refused
    // and never reaches the cast to float.
    if (!std::isfinite(d) || d < lo || d > hi) {
        throw LoadError(where + ": expected a number " + range(lo, hi) + ", found " + shortForm(v));
    }
    return static_cast<float>(d);
}

float JsonFields::number(std::string_view key, float lo, float hi, float fallback) const {
    if (!has(key)) return fallback;
    return checkedNumber(j_.at(key), lo, hi, where_ + ": " + std::string(key));
}

int JsonFields::integer(std::string_view key, int lo, int hi, int fallback) const {
    if (!has(key)) return fallback;
    const Json& v = j_.at(key);
    const std::string expected = "a whole number " + range(lo, hi);
    // The parser stores non-negative whole numbers as unsigned, so they are compared in 64 bits
    // before the cast: 4294967297 would otherwise narrow to 1. A negative `lo` is not cast,
    // because it would become a huge unsigned bound.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (hi >= 0 && u <= static_cast<std::uint64_t>(hi) &&
            (lo <= 0 || u >= static_cast<std::uint64_t>(lo)))
            return static_cast<int>(u);
        fail(key, expected);
    }
    // A number written with a fraction or exponent is stored as floating point and refused here,
    // even 3.0.
    if (!v.is_number_integer()) fail(key, expected);
    const auto i = v.get<std::int64_t>();
    if (i < lo || i > hi) fail(key, expected);
    return static_cast<int>(i);
}

bool JsonFields::flag(std::string_view key, bool fallback) const {
    if (!has(key)) return fallback;
    if (!j_.at(key).is_boolean()) fail(key, "true or false");
    return j_.at(key).get<bool>();
}

std::string JsonFields::text(std::string_view key, const std::string& fallback) const {
    if (!has(key)) return fallback;
    if (!j_.at(key).is_string()) fail(key, "a string");
    return j_.at(key).get<std::string>();
}

std::string JsonFields::oneOf(std::string_view key, std::initializer_list<std::string_view> values,
                              const std::string& fallback) const {
    if (!has(key)) return fallback;
    // Joined as "a|b|c", the allowed values serve as the expected text if nothing matches.
    std::string list;
    for (auto v : values) list += (list.empty() ? "" : "|") + std::string(v);
    const Json& v = j_.at(key);
    if (v.is_string()) {
        for (auto allowed : values) {
            if (allowed == v.get<std::string>()) return v.get<std::string>();
        }
    }
    fail(key, list);
}

Vec2 JsonFields::pair(std::string_view key, float lo, float hi, Vec2 fallback,
                      bool scalarToo) const {
    if (!has(key)) return fallback;
    const Json& v = j_.at(key);
    const std::string where = where_ + ": " + std::string(key);
    // With `scalarToo`, a single number fills both parts: 2 reads as {2, 2}.
    if (scalarToo && v.is_number()) {
        const float f = checkedNumber(v, lo, hi, where);
        return {f, f};
    }
    if (!v.is_array() || v.size() != 2) {
        fail(key,
             std::string(scalarToo ? "a number or " : "") + "[x, y], numbers " + range(lo, hi));
    }
    // Both parts share the same limits, and an error in either names the key without telling which
    // part it was.
    return {checkedNumber(v[0], lo, hi, where), checkedNumber(v[1], lo, hi, where)};
}

Color JsonFields::colour(std::string_view key, Color fallback) const {
    if (!has(key)) return fallback;
    Color c;
    const Json& v = j_.at(key);
    if (v.is_string() && Color::parse(v.get<std::string>(), c)) return c;
    fail(key, "\"#rrggbb\" or \"#rrggbbaa\"");
}

}  // namespace rt
