// The device's UTC clock, injectable so offline time, boosts and clock jumps can be tested.
#pragma once

#include <cstdint>

namespace engine {

class UtcClock {
 public:
  // Milliseconds since 1970-01-01 00:00 UTC.
  static std::int64_t now_ms();
  // Freezes the clock at v until advance_ms, another set_fixed_ms or use_system.
  static void set_fixed_ms(std::int64_t v);
  static void advance_ms(std::int64_t d);
  static void use_system();
  static bool is_fixed();
};

}  // namespace engine
