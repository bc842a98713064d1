// Frame time: the loop advances it once per frame; game code reads it.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled seconds of the current frame.
  static float delta();
  static float unscaled_delta();
  // Scaled / unscaled seconds since the first frame began.
  static double since_start();
  static double unscaled_since_start();
  static std::uint64_t frame_count();
  static float time_scale();
  static void set_time_scale(float scale);

  // Called by the platform loop once per frame, before the game's frame.
  static void advance(float unscaled_dt);
  static void reset();
};

}  // namespace engine
