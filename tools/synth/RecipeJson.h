#pragma once

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace synth {

using Json = nlohmann::json;

/// Throws when `object` is not an object or has a key outside `allowed`, so that a misspelt
/// field in a recipe is reported instead of silently ignored.
void requireKeys(const Json& object, std::initializer_list<const char*> allowed,
                 const std::string& where);

/// The number under `key`, or `fallback` when the key is absent; throws when it is not a number.
double numberOr(const Json& object, const char* key, double fallback, const std::string& where);

/// The string under `key`, or `fallback` when the key is absent.
std::string stringOr(const Json& object, const char* key, const std::string& fallback,
                     const std::string& where);

inline double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double gainToDb(double gain) {
    return gain > 0 ? 20.0 * std::log10(gain) : -200.0;
}

}  // namespace synth
