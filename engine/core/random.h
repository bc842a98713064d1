// The one seedable random generator of the process; nothing calls rand().
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void seed(std::uint64_t s);
  static std::uint64_t current_seed();
  // Uniform int in [a, b); returns a when b <= a.
  static int range(int a, int b);
  // Uniform float in [a, b].
  static float range(float a, float b);
  // Uniform float in [0, 1].
  static float value();
  static std::uint64_t next_u64();
};

}  // namespace engine
