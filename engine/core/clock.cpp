#include "engine/core/clock.h"

#include <chrono>

namespace engine {
namespace {
bool g_fixed = false;
std::int64_t g_fixed_ms = 0;
}  // namespace

std::int64_t UtcClock::now_ms() {
  if (g_fixed) return g_fixed_ms;
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void UtcClock::set_fixed_ms(std::int64_t v) {
  g_fixed = true;
  g_fixed_ms = v;
}

void UtcClock::advance_ms(std::int64_t d) {
  if (!g_fixed) set_fixed_ms(now_ms());
  g_fixed_ms += d;
}

void UtcClock::use_system() { g_fixed = false; }
bool UtcClock::is_fixed() { return g_fixed; }

}  // namespace engine
