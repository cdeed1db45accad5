#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {
using Json = nlohmann::json;

/// Nesting that no asset comes near; deeper input is refused before it is parsed, so that
/// neither the parser nor any walk over the tree can run out of stack.
constexpr int kMaxJsonDepth = 128;

/// Parses the text of asset file `file`. Throws LoadError naming the file (and the line, for
/// text that does not parse or nests deeper than kMaxJsonDepth).
Json parseJson(std::string_view text, const std::string& file);
}  // namespace rt
