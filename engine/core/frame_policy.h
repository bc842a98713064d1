// How the windowed loops pace and draw frames. With the battery saver they run at 30 frames
// a second and skip drawing a frame in which nothing on screen moved (a still screen is still
// redrawn twice a second, so a text changed without motion shows soon).
#pragma once

#include <cstdint>

namespace engine {

class FramePolicy {
 public:
  static constexpr int kSaverFps = 30;
  static constexpr double kStillRedraw = 0.5;

  static void set_battery_saver(bool on);
  static bool battery_saver();
  // Frames not drawn because nothing moved (tests, benchmarks, the log).
  static std::uint64_t skipped();
  static void count_skipped();
  // The next frame is drawn whatever happens (screenshots, resizes).
  static void request_draw();
  static bool take_draw_request();
};

}  // namespace engine
