// Monotonic frame deltas for the windowed loops.
#include "engine/platform/frame_pacer.h"

#include <algorithm>

namespace engine {

namespace {
// Close enough to process start: static initialisation runs before main.
const auto g_process_start = std::chrono::steady_clock::now();
}  // namespace

float FramePacer::next_delta() {
  auto now = std::chrono::steady_clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return kFirstDelta;
  }
  float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return std::clamp(dt, 0.0f, kMaxDelta);
}

std::int64_t process_uptime_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               g_process_start)
      .count();
}

}  // namespace engine
