// Number parsing that does not depend on the C locale (from_chars), so "." is always the
// decimal point.
#include "game/data/util.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

#include "engine/core/float_text.h"
#include "engine/core/log.h"

namespace curio {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Tells malformed text from a number too large for a double, so that DoubleParseError can word the
// two differently.
enum class DoubleError { None, Format, Range };

// [blanks][sign]digits with "," group separators[.digits][e[sign]digits][blanks]
DoubleError ParseDoubleImpl(std::string_view text, double& value) {
  // Copies the number into clean without sign and group separators, then converts that.
  // "-1,234.5e2" sets negative, leaves "1234.5e2" in clean and gives -123450.
  std::string_view s = TrimBlanks(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  std::string clean;
  clean.reserve(s.size());
  std::size_t i = 0;
  int mantissa_digits = 0;
  // A comma is skipped only after a digit, so ",5" stops here and fails, while "1,000" becomes
  // "1000". Group sizes are not checked: "1,0,0" reads as 100.
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      clean.push_back(c);
      ++mantissa_digits;
    } else if (c == ',' && mantissa_digits > 0) {
      continue;  // group separator
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == '.') {
    clean.push_back('.');
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      clean.push_back(s[i]);
      ++mantissa_digits;
    }
  }
  // Digits on both sides of the point count together, so ".5" and "5." pass this check and a lone
  // "." does not.
  if (mantissa_digits == 0) return DoubleError::Format;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    clean.push_back('e');
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean.push_back(s[i++]);
    int exp_digits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++exp_digits) clean.push_back(s[i]);
    if (exp_digits == 0) return DoubleError::Format;
  }
  // Anything left over makes the whole text malformed, such as "12abc" or a comma after the
  // decimal point.
  if (i != s.size()) return DoubleError::Format;

  double v = 0.0;
  const engine::FloatParse parsed = engine::text_to_double(clean, v);
  if (parsed == engine::FloatParse::Format) return DoubleError::Format;
  // Underflow reads as the nearest tiny value or 0; only overflow is an error.
  if (parsed == engine::FloatParse::Range && !std::isfinite(v)) return DoubleError::Range;
  value = negative ? -v : v;
  return DoubleError::None;
}

template <class T>
bool ParseIntegerImpl(std::string_view text, T& value) {
  std::string_view s = TrimBlanks(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Requires a digit right after the optional sign, so "", "-", "+-5" and "- 5" fail.
  if (s.empty() || s.front() < '0' || s.front() > '9') return false;
  // Parse the magnitude as unsigned so that the most negative value fits.
  unsigned long long mag = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), mag);
  // Fails for a magnitude beyond 64 bits and for trailing characters as in "12a"; value is left
  // untouched on every false return.
  if (ec != std::errc() || ptr != s.data() + s.size()) return false;
  using U = unsigned long long;
  const U max_pos = static_cast<U>(std::numeric_limits<T>::max());
  if (negative) {
    if (mag > max_pos + 1) return false;
    // For int, max_pos + 1 is 2147483648, which has no positive int to negate, so the minimum is
    // assigned directly. "-2147483649" was already refused above.
    value = mag == max_pos + 1 ? std::numeric_limits<T>::min() : static_cast<T>(-static_cast<T>(mag));
  } else {
    if (mag > max_pos) return false;
    value = static_cast<T>(mag);
  }
  return true;
}

}  // namespace

// Leaves value as it was on failure, unlike TryDoubleParse, which sets it to 0; a caller can keep
// a default in it.
bool Util::ParseDouble(std::string_view text, double& value) {
  double v = 0.0;
  if (ParseDoubleImpl(text, v) != DoubleError::None) return false;
  value = v;
  return true;
}

const char* Util::DoubleParseError(std::string_view text) {
  double v = 0.0;
  switch (ParseDoubleImpl(text, v)) {
    case DoubleError::None:
      return "";
    case DoubleError::Format:
      return "Input string was not in a correct format.";
    case DoubleError::Range:
      return "Value was either too large or too small for a Double.";
  }
  return "";
}

bool Util::TryDoubleParse(std::string_view text, double& value) {
  double v = 0.0;
  if (ParseDoubleImpl(text, v) == DoubleError::None) {
    value = v;
    return true;
  }
  value = 0.0;
  // The text is parsed a second time to get the reason, a cost paid only on failure.
  engine::Log::error(std::string(text) + " Error:" + DoubleParseError(text));
  return false;
}

bool Util::ParseInt(std::string_view text, int& value) { return ParseIntegerImpl(text, value); }

bool Util::ParseInt64(std::string_view text, long long& value) { return ParseIntegerImpl(text, value); }

}  // namespace curio
