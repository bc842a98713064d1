// Tolerant number parsing for stored money texts and table cells (always "." as the decimal
// point and "," as the group separator, whatever the machine's locale).
#pragma once

#include <string_view>

namespace curio {

class Util {
 public:
  // Parses text as a double ("1234", "-2.5", "1,000", "1e3", surrounding blanks allowed).
  // On failure (empty, malformed, out of range) sets value to 0, logs the error
  // text + " Error:" + what went wrong, and returns false. Never throws.
  static bool TryDoubleParse(std::string_view text, double& value);

  // What TryDoubleParse would log after " Error:" for text ("" when it parses).
  static const char* DoubleParseError(std::string_view text);

  // The same grammar without logging; false for anything TryDoubleParse would reject.
  static bool ParseDouble(std::string_view text, double& value);
  // Strict decimal integers: optional blanks around, optional sign, digits only.
  // False on anything else, including values outside the type's range.
  static bool ParseInt(std::string_view text, int& value);
  static bool ParseInt64(std::string_view text, long long& value);
};

}  // namespace curio
