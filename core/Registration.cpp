/*
 * Keeps one list of registration and reset functions, appended to by static objects and walked
 * when types are registered or statics reset.
 */
#include "core/Registration.h"

#include <vector>

namespace game {

namespace {
struct Entry {
    Registration::RegisterFn registerTypes;
    Registration::ResetFn resetStatics;
};

// A function-local list, so that registrations from any translation unit find it constructed.
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}
}  // namespace

Registration::Registration(RegisterFn registerTypes, ResetFn resetStatics) {
    entries().push_back({registerTypes, resetStatics});
}

void Registration::RegisterAll(rt::TypeRegistry& types) {
    // The function is null for entries made by MW_REGISTER_STATICS, which bring only a reset hook.
    for (const Entry& e : entries())
        if (e.registerTypes) e.registerTypes(types);
}

std::string Registration::ShortName(const char* qualified) {
    const std::string s(qualified);
    const auto colon = s.rfind("::");
    // The + 2 steps over both colons; a name without "::" is returned whole.
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

void Registration::ResetAll() {
    for (const Entry& e : entries())
        if (e.resetStatics) e.resetStatics();
}

}  // namespace game
