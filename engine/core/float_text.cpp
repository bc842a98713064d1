/*
 * Formats floating-point values as the shortest text that reads back equal, and parses text
 * strictly. Formatting uses std::to_chars where the library has it and otherwise searches for the
 * precision with printf; the detail functions reach that search on every build. Parsing checks the
 * whole syntax by hand first, and only then lets strtod compute the value.
 */
#include "engine/core/float_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Shortest of the fixed and scientific forms that round-trip, as std::to_chars picks them.
template <class T>
std::string shortest_printf(T v) {
  const double d = static_cast<double>(v);
  // The longest fixed form belongs to tiny values: 17 digits at e-308 need 324 decimals, which
  // still fits in 400.
  char sci[48], fixed[400];
  int digits = 1;
  // Seventeen significant digits identify any double, so the loop breaks by then. For a float the
  // cast back ends it sooner: 0.1f stops at "1e-01".
  for (; digits <= 17; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, d);
    if (static_cast<T>(std::strtod(sci, nullptr)) == v) break;
  }
  const char* e = std::strchr(sci, 'e');
  const int exponent = e ? std::atoi(e + 1) : 0;
  // 1500 has 2 digits and exponent 3, so 0 decimals: "1500" beats "1.5e+03". For 0.00001 it is 5
  // decimals, and "1e-05" is shorter.
  const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
  std::snprintf(fixed, sizeof fixed, "%.*f", decimals, d);
  // "1.50e+03" style mantissas never carry trailing zeros here: digits is minimal.
  return std::strlen(fixed) <= std::strlen(sci) ? std::string(fixed) : std::string(sci);
}

template <class T>
std::string to_text(T v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
#if defined(__cpp_lib_to_chars)
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
#else
  return shortest_printf(v);
#endif
}

bool c_number_syntax(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  int mantissa = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++mantissa;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++mantissa;
  }
  // "5." and ".5" pass; "." and "-" have no digit and fail.
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    int exp = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exp;
    if (exp == 0) return false;
  }
  return i == s.size();
}

}  // namespace

std::string detail::float_to_text_printf(double v) { return shortest_printf(v); }
std::string detail::float_to_text_printf(float v) { return shortest_printf(v); }

std::string float_to_text(double v) { return to_text(v); }
std::string float_to_text(float v) { return to_text(v); }

FloatParse text_to_double(std::string_view text, double& out) {
  if (!c_number_syntax(text)) return FloatParse::Format;
  // strtod honours the C locale's decimal point; the game keeps the "C" locale, and the syntax
  // check above already refused anything but ".".
  std::string copy(text);
  // strtod sets errno only on failure, so a leftover ERANGE would be reported as Range.
  errno = 0;
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return FloatParse::Format;
  return errno == ERANGE ? FloatParse::Range : FloatParse::Ok;
}

}  // namespace engine
