// The headless platform: the same game without a window or GL, at a fixed step, with input
// injected by a driver (QA scripts, scenario tests).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/app.h"

namespace engine {

struct HeadlessOptions {
  // Frames to run; 0 runs until the driver or the app asks to stop.
  std::uint64_t frames = 0;
  float step = 1.f / 60.f;
  int screen_width = 450;
  int screen_height = 800;
  float device_pixel_ratio = 1.f;
  // Called at the start of every frame, before the app's frame, to inject input. Returns false
  // to end the run (the quit hook still runs).
  std::function<bool(std::uint64_t frame)> driver;
};

// Runs start, the frames and quit. Returns the number of frames run.
std::uint64_t run_headless(App& app, const HeadlessOptions& options);

// One frame of the headless loop, for drivers that step the game themselves.
void headless_frame(App& app, float step);

}  // namespace engine
