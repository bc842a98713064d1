/*
 * Gives UTC time in milliseconds, from the system clock or from a fixed value that stands still
 * until it is set or advanced.
 */
#include "engine/core/clock.h"

#include <ctime>
#include <limits>

namespace engine {
namespace {
bool g_fixed = false;
std::int64_t g_fixed_ms = 0;
}  // namespace

std::int64_t UtcClock::ms_from(std::int64_t seconds, long nanoseconds) {
  // The spare second leaves room for the added milliseconds, so the sum cannot overflow. Times
  // beyond the limit saturate; 5 s and 250,000,000 ns give 5250.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max() / 1000 - 1;
  if (seconds > kMax) return std::numeric_limits<std::int64_t>::max();
  if (seconds < -kMax) return std::numeric_limits<std::int64_t>::min();
  return seconds * 1000 + nanoseconds / 1'000'000;
}

std::int64_t UtcClock::now_ms() {
  if (g_fixed) return g_fixed_ms;
  // Seconds and nanoseconds apart: the system clock's 64-bit count of nanoseconds since 1970
  // runs out in the year 2262.
  timespec ts{};
  if (clock_gettime(CLOCK_REALTIME, &ts) != 0) return 0;
  return ms_from(static_cast<std::int64_t>(ts.tv_sec), ts.tv_nsec);
}

void UtcClock::set_fixed_ms(std::int64_t v) {
  g_fixed = true;
  g_fixed_ms = v;
}

void UtcClock::advance_ms(std::int64_t d) {
  // The first advance freezes the clock at the present time, so the step does not build on an old
  // fixed value.
  if (!g_fixed) set_fixed_ms(now_ms());
  g_fixed_ms += d;
}

void UtcClock::use_system() { g_fixed = false; }
bool UtcClock::is_fixed() { return g_fixed; }

}  // namespace engine
