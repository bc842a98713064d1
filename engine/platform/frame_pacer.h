// Frame delta from the monotonic clock, clamped so a stall (debugger, window drag, a hidden
// tab) does not jump the game forward by seconds.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class FramePacer {
 public:
  static constexpr float kMaxDelta = 0.1f;
  static constexpr float kFirstDelta = 1.0f / 60.0f;

  // Seconds since the previous call (kFirstDelta on the first).
  float next_delta();
  // Forget the previous time (after a pause) so the next delta is kFirstDelta.
  void reset() { started_ = false; }

 private:
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
};

// Milliseconds since the process started (for the first-frame log line).
std::int64_t process_uptime_ms();

}  // namespace engine
