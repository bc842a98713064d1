// Fixed-point number texts as the game's formatter makes them ("#0", "#0.0", "#0.00", "0"):
// the value is first taken to 15 significant digits, then rounded half away from zero.
#pragma once

#include <cstddef>
#include <string>

namespace curio {

// Writes v with exactly `decimals` decimals (0 to 15) into buf, which must hold 400 chars;
// answers the length. A value that rounds to zero prints without a minus sign. Inf and NaN
// print "Infinity", "-Infinity", "NaN".
std::size_t FormatFixed(double v, int decimals, char* buf);
std::string FormatFixed(double v, int decimals);

}  // namespace curio
