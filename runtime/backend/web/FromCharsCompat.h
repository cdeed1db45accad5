// std::from_chars for double where the C++ library lacks it (libc++ before 20, which the web
// build's emscripten ships). Force-included into the web build only; the desktop libraries
// (libstdc++) have their own.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
namespace std {

/// The same contract as the standard one for the plain decimal form ("-12.5e-3"): reads the
/// longest number at `first`, sets `value` only on success, reports a value outside double's
/// range as result_out_of_range. The callers check the form themselves before calling.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    const std::string text(first, last);  // strtod wants a terminated string
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    const auto used = static_cast<std::size_t>(end - text.c_str());
    if (used == 0) return {first, errc::invalid_argument};
    if (errno == ERANGE && std::isinf(v)) return {first + used, errc::result_out_of_range};
    value = v;
    return {first + used, errc()};
}

}  // namespace std
#endif
