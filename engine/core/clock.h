// The device's UTC clock, injectable so offline time, boosts and clock jumps can be tested.
#pragma once

#include <cstdint>

namespace engine {

class UtcClock {
 public:
  // Milliseconds since 1970-01-01 00:00 UTC.
  static std::int64_t now_ms();
  // Milliseconds of a clock reading in seconds and nanoseconds, saturated at the 64-bit range.
  static std::int64_t ms_from(std::int64_t seconds, long nanoseconds);
  // Freezes the clock at v until advance_ms, another set_fixed_ms or use_system.
  static void set_fixed_ms(std::int64_t v);
  static void advance_ms(std::int64_t d);
  static void use_system();
  static bool is_fixed();
};

}  // namespace engine
