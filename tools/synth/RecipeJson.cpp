/*
 * Checked access to recipe objects: the helpers turn unknown keys and wrong types into a
 * SynthError that names the place in the recipe.
 */
#include "RecipeJson.h"

#include <cstring>

#include "SynthError.h"

namespace synth {

void requireKeys(const Json& object, std::initializer_list<const char*> allowed,
                 const std::string& where) {
    if (!object.is_object()) throw SynthError(where + ": expected an object");
    for (const auto& item : object.items()) {
        bool known = false;
        for (const char* name : allowed) known = known || item.key() == name;
        // The first unknown key ends the check, so a recipe with two misspelt fields reports them
        // one at a time.
        if (!known) throw SynthError(where + ": unknown field \"" + item.key() + "\"");
    }
}

double numberOr(const Json& object, const char* key, double fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // Only an absent key gets the fallback; an explicit null is present but not a number, so it
    // throws.
    if (!it->is_number()) throw SynthError(where + "." + key + ": expected a number");
    return it->get<double>();
}

std::string stringOr(const Json& object, const char* key, const std::string& fallback,
                     const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) throw SynthError(where + "." + key + ": expected a string");
    return it->get<std::string>();
}

}  // namespace synth
