// One rule for the numbers the game reads back: saves, data tables, scripts and the command line.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace rt {

/// Reads a whole number written the way the game writes one (std::to_string): an optional '-'
/// and decimal digits, with no blanks, no '+', no leading zeros ("0" itself is fine, "-0" is
/// not) and nothing after the digits. Anything else, or a value outside [min, max], is nullopt.
/// Being as strict as the writer means a hand-edited " 5" or "+5" is refused where it is read
/// instead of being taken for a different number somewhere else.
std::optional<int64_t> parseInteger(std::string_view text,
                                    int64_t min = std::numeric_limits<int64_t>::min(),
                                    int64_t max = std::numeric_limits<int64_t>::max());

/// parseInteger within the range of the store's values.
std::optional<int32_t> parseInt32(std::string_view text);

/// Reads a finite decimal number: an optional '-', digits, an optional '.' with digits, an
/// optional exponent ("e-3"). No blanks, '+', "inf", "nan" or hexadecimal; nullopt outside
/// [min, max].
std::optional<double> parseDecimal(std::string_view text, double min, double max);

/// a + b, held at the ends of the 32-bit range instead of overflowing (counters in the store).
int32_t saturatingAdd(int32_t a, int32_t b);

}  // namespace rt
