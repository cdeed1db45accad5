#include "runtime/Json.h"

#include "runtime/LoadError.h"

namespace rt {

namespace {
// Deepest nesting of arrays and objects, counted outside strings; stops at the first line that
// goes past the limit and reports it in `line`.
int nesting(std::string_view text, int limit, int& line) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    line = 1;
    for (const char ch : text) {
        if (ch == '\n') ++line;
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return deepest;
}
}  // namespace

Json parseJson(std::string_view text, const std::string& file) {
    int line = 0;
    if (nesting(text, kMaxJsonDepth, line) > kMaxJsonDepth) {
        throw LoadError(file + ": line " + std::to_string(line) + ": nests deeper than " +
                        std::to_string(kMaxJsonDepth) + " levels of arrays and objects");
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        throw LoadError(file + ": does not parse: " + e.what());
    }
}

}  // namespace rt
