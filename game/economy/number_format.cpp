// Fixed-point formatting through 15 significant digits, half away from zero.
#include "game/economy/number_format.h"

#include <cmath>
#include <cstring>

#include <fmt/format.h>

namespace curio {

std::size_t FormatFixed(double v, int decimals, char* buf) {
  if (std::isnan(v)) {
    std::memcpy(buf, "NaN", 3);
    return 3;
  }
  if (std::isinf(v)) {
    const char* t = v > 0 ? "Infinity" : "-Infinity";
    const std::size_t n = std::strlen(t);
    std::memcpy(buf, t, n);
    return n;
  }
  if (decimals < 0) decimals = 0;
  if (decimals > 15) decimals = 15;
  const bool negative = std::signbit(v);
  // 15 significant digits: d.dddddddddddddde±XXX
  char sci[40];
  auto res = fmt::format_to_n(sci, sizeof(sci) - 1, "{:.14e}", std::fabs(v));
  *res.out = '\0';
  char digits[16];
  int nd = 0;
  const char* p = sci;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') digits[nd++] = *p;
  const int exp10 = std::atoi(p + 1);  // value = 0.d1d2.. × 10^(exp10 + 1)
  // Decimal digits of the integer and fraction parts: digit k (0-based) has weight
  // 10^(exp10 - k). Keep those with weight >= 10^-decimals.
  const int keep = exp10 + 1 + decimals;  // number of leading significant digits kept
  // Build the kept digit string with rounding at position `keep`.
  char kept[400];
  int nk = 0;
  if (keep > 0) {
    for (int k = 0; k < keep; ++k) kept[nk++] = k < nd ? digits[k] : '0';
    const bool roundUp = keep < nd && digits[keep] >= '5';
    if (roundUp) {
      int k = nk - 1;
      while (k >= 0 && kept[k] == '9') kept[k--] = '0';
      if (k >= 0) {
        ++kept[k];
      } else {
        std::memmove(kept + 1, kept, static_cast<std::size_t>(nk));
        kept[0] = '1';
        ++nk;
      }
    }
  } else if (keep == 0 && nd > 0 && digits[0] >= '5') {
    kept[nk++] = '1';  // 0.5 at the last kept place rounds up to one unit of it
  }
  // kept holds the value × 10^decimals as an integer digit string (maybe empty = 0).
  // Pad on the left so there is at least one integer digit.
  char body[400];
  int nb = 0;
  const int intDigits = nk - decimals;
  if (intDigits <= 0) {
    body[nb++] = '0';
    if (decimals > 0) {
      body[nb++] = '.';
      for (int k = 0; k < -intDigits; ++k) body[nb++] = '0';
      for (int k = 0; k < nk; ++k) body[nb++] = kept[k];
    }
  } else {
    for (int k = 0; k < intDigits; ++k) body[nb++] = kept[k];
    if (decimals > 0) {
      body[nb++] = '.';
      for (int k = intDigits; k < nk; ++k) body[nb++] = kept[k];
    }
  }
  bool allZero = true;
  for (int k = 0; k < nk; ++k)
    if (kept[k] != '0') allZero = false;
  std::size_t n = 0;
  if (negative && !allZero) buf[n++] = '-';
  std::memcpy(buf + n, body, static_cast<std::size_t>(nb));
  return n + static_cast<std::size_t>(nb);
}

std::string FormatFixed(double v, int decimals) {
  char buf[400];
  const std::size_t n = FormatFixed(v, decimals, buf);
  return std::string(buf, n);
}

}  // namespace curio
